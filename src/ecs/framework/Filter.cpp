/*
 * Maintains a filter's members in creation order as the world reports changed entities. A verdict
 * leads to Join or Leave at once, or waits in pending_ while an iteration holds a lock. Joining
 * appends and leaving mostly just marks a gap, which keeps single changes cheap; Settle then puts
 * late arrivals in order and drops gaps when there are many. members_, orders_ and positions_
 * describe the same positions and have to change together.
 */
#include "ecs/framework/Filter.h"

#include "ecs/framework/World.h"

#include <algorithm>
#include <stdexcept>

namespace ecs {

void FilterDesc::Insert(std::vector<std::uint32_t>& v, std::uint32_t id) {
    // Keeping the ids sorted makes the order of narrowing irrelevant: With A then B equals With B
    // then A.
    auto it = std::lower_bound(v.begin(), v.end(), id);
    if (it == v.end() || *it != id) v.insert(it, id);
}

Filter::Filter(World& world, FilterDesc desc) : world_(world), desc_(std::move(desc)) {}

Entity Filter::At(std::size_t position) {
    // With no iteration running the gaps can be squeezed out, and position is then a direct index.
    // Under a lock nothing may move, so the live members are counted: in {4, gap, 7}, position 1
    // passes the gap and finds 7.
    if (gaps_ > 0 && locks_ == 0) Compact();
    std::size_t p = position;
    if (gaps_ > 0) { // an iteration is running: count past the gaps
        p = 0;
        for (std::size_t live = 0; p < members_.size(); ++p)
            if (members_[p] != kGap && live++ == position) break;
    }
    if (p >= members_.size()) throw std::out_of_range("filter position past the end");
    return world_.EntityAt(members_[p]);
}

bool Filter::Matches(std::uint32_t index) const {
    if (!world_.IsAliveIndex(index)) return false;
    for (std::uint32_t t : desc_.with())
        if (!world_.HasComponent(t, index)) return false;
    for (std::uint32_t t : desc_.without())
        if (world_.HasComponent(t, index)) return false;
    return true;
}

void Filter::Reconsider(std::uint32_t index) {
    const bool member = Matches(index);
    if (locks_ > 0) {
        // The verdict is queued even when it equals the current membership, since an earlier
        // queued one may change that. An entity that joins and leaves during one iteration queues
        // true, then false, and needs both.
        pending_.push_back({index, member});
        return;
    }
    if (member == IsMember(index)) return;
    Apply(index, member);
    MarkTouched();
}

void Filter::Dismiss(std::uint32_t index) {
    if (locks_ > 0) {
        pending_.push_back({index, false});
        return;
    }
    if (!IsMember(index)) return;
    Leave(index);
    MarkTouched();
}

void Filter::MarkTouched() {
    // The flag keeps the filter from being listed again until Settle clears it.
    if (touched_) return;
    touched_ = true;
    world_.touchedFilters_.push_back(this);
}

void Filter::Apply(std::uint32_t index, bool member) {
    if (IsMember(index) == member) return;
    if (member)
        Join(index);
    else
        Leave(index);
}

void Filter::Join(std::uint32_t index) {
    if (index >= positions_.size()) positions_.resize(index + 1, kNone);
    const std::uint64_t order = world_.CreationOrder(index);
    const std::size_t p = members_.size();
    // New entities come last, so this stays sorted unless an older entity joins.
    if (!unsorted_ && p > 0 && order < orders_.back()) {
        // Only the first late arrival sets tail_. With orders 10, 20, 30, an entity of order 15
        // sets it to 3, and whatever is appended later belongs to the tail too, even if its own
        // order is higher.
        unsorted_ = true;
        tail_ = p;
    }
    members_.push_back(index);
    orders_.push_back(order);
    positions_[index] = static_cast<std::uint32_t>(p);
}

void Filter::Leave(std::uint32_t index) {
    // The entity must be a member, as Apply and Dismiss make sure; otherwise positions_ gives no
    // usable position.
    const std::size_t p = positions_[index];
    positions_[index] = kNone;
    if (p + 1 < members_.size()) {
        members_[p] = kGap;
        firstGap_ = gaps_ == 0 ? p : std::min(firstGap_, p);
        ++gaps_;
        return;
    }
    members_.pop_back();
    orders_.pop_back();
    // Trimming here keeps the last position from being a gap, so orders_.back() in Join is the
    // order of a current member.
    while (!members_.empty() && members_.back() == kGap) {
        members_.pop_back();
        orders_.pop_back();
        --gaps_;
    }
    if (unsorted_ && members_.size() <= tail_) unsorted_ = false; // what joined out of order left
}

void Filter::Settle() {
    touched_ = false;
    // Sorting comes first because tail_ is a position, and Compact would shift the members under
    // it.
    if (unsorted_) SortInTail();
    // With 8 positions, 4 gaps trigger compaction and 3 do not.
    if (gaps_ > 0 && gaps_ * 2 >= members_.size()) Compact();
}

void Filter::SortInTail() {
    unsorted_ = false;
    // What joined out of order, sorted by creation order.
    auto& tail = world_.sortScratch_;
    tail.clear();
    for (std::size_t p = tail_; p < members_.size(); ++p) {
        if (members_[p] == kGap) {
            --gaps_;
            continue;
        }
        tail.push_back({orders_[p], members_[p]});
    }
    std::sort(tail.begin(), tail.end());
    // The members from where the first of them belongs are lifted out and merged back with them;
    // everything before stays where it is. Gaps in that stretch go.
    const std::size_t from =
        tail.empty() ? tail_
                     : static_cast<std::size_t>(
                           std::upper_bound(orders_.begin(), orders_.begin() + tail_, tail.front().first) -
                           orders_.begin());
    // Gaps keep their order values, so the search above works across them. For orders 10, 20, 30
    // and a tail of 15, from is 1: 20 and 30 are lifted, and the merge writes 15, 20, 30 after the
    // untouched 10.
    auto& lifted = world_.liftScratch_;
    lifted.clear();
    for (std::size_t p = from; p < tail_; ++p) {
        if (members_[p] == kGap) {
            --gaps_;
            continue;
        }
        lifted.push_back({orders_[p], members_[p]});
    }
    members_.resize(from);
    orders_.resize(from);
    auto put = [&](const std::pair<std::uint64_t, std::uint32_t>& m) {
        positions_[m.second] = static_cast<std::uint32_t>(members_.size());
        members_.push_back(m.second);
        orders_.push_back(m.first);
    };
    std::size_t a = 0, b = 0;
    while (a < lifted.size() && b < tail.size())
        put(tail[b].first < lifted[a].first ? tail[b++] : lifted[a++]);
    for (; a < lifted.size(); ++a)
        put(lifted[a]);
    for (; b < tail.size(); ++b)
        put(tail[b]);
    while (!members_.empty() && members_.back() == kGap) {
        members_.pop_back();
        orders_.pop_back();
        --gaps_;
    }
}

void Filter::Compact() {
    // Nothing before firstGap_ needs to move. The write position never passes the read position,
    // so no unread member is overwritten.
    std::size_t w = firstGap_;
    for (std::size_t r = firstGap_; r < members_.size(); ++r) {
        const std::uint32_t index = members_[r];
        if (index == kGap) continue;
        members_[w] = index;
        orders_[w] = orders_[r];
        positions_[index] = static_cast<std::uint32_t>(w);
        ++w;
    }
    members_.resize(w);
    orders_.resize(w);
    gaps_ = 0;
}

void Filter::Lock() {
    ++locks_;
    world_.BeginIteration();
}

void Filter::Unlock() {
    world_.EndIteration();
    // Iterations can nest, so the queue waits until the last lock is released.
    if (--locks_ > 0 || pending_.empty()) return;
    // Verdicts of commits made during the iteration, in the order they were reached.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        Apply(pending_[i].index, pending_[i].member);
    pending_.clear();
    // Apply does not list the filter as touched, so it is settled here directly.
    Settle();
}

} // namespace ecs

#include "ecs/framework/Filter.h"

#include "ecs/framework/World.h"

#include <algorithm>

namespace ecs {

void FilterDesc::Insert(std::vector<std::uint32_t>& v, std::uint32_t id) {
    auto it = std::lower_bound(v.begin(), v.end(), id);
    if (it == v.end() || *it != id) v.insert(it, id);
}

Filter::Filter(World& world, FilterDesc desc) : world_(world), desc_(std::move(desc)) {}

Entity Filter::At(std::size_t position) const {
    const std::uint32_t index = members_.at(position);
    return world_.IsAliveIndex(index) ? Entity{index, world_.GenerationAt(index)} : Entity{};
}

bool Filter::Matches(std::uint32_t index) const {
    if (!world_.IsAliveIndex(index)) return false;
    for (std::uint32_t t : desc_.with())
        if (!world_.HasComponent(t, index)) return false;
    for (std::uint32_t t : desc_.without())
        if (world_.HasComponent(t, index)) return false;
    return true;
}

void Filter::Decide(std::uint32_t index, bool member) {
    if (locks_ > 0) {
        pending_.push_back({index, member});
        return;
    }
    Apply(index, member);
}

void Filter::Apply(std::uint32_t index, bool member) {
    if (index >= isMember_.size()) isMember_.resize(index + 1, 0);
    if (static_cast<bool>(isMember_[index]) == member) return;
    isMember_[index] = member;
    const std::uint64_t order = world_.CreationOrder(index);
    auto pos =
        std::lower_bound(members_.begin(), members_.end(), order,
                         [this](std::uint32_t m, std::uint64_t o) { return world_.CreationOrder(m) < o; });
    if (member) {
        members_.insert(pos, index); // new entities land at the end, so this is an append
    } else if (pos != members_.end() && *pos == index) {
        members_.erase(pos);
    }
}

void Filter::Lock() {
    ++locks_;
    world_.BeginIteration();
}

void Filter::Unlock() {
    world_.EndIteration();
    if (--locks_ > 0 || pending_.empty()) return;
    // Verdicts of commits made during the iteration, in the order they were reached.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        Apply(pending_[i].index, pending_[i].member);
    pending_.clear();
}

} // namespace ecs

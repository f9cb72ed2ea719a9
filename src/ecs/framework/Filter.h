#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/framework/Table.h"
#include "ecs/framework/TypeId.h"

#include <cstdint>
#include <vector>

namespace ecs {

class World;

// What a filter matches: the component types an entity must have and those it must lack.
// Narrowing returns a new description; equal descriptions share one filter in a world.
class FilterDesc {
public:
    FilterDesc() = default;
    explicit FilterDesc(World* world) : world_(world) {}

    template <class T> FilterDesc With() const {
        FilterDesc d = *this;
        d.Insert(d.with_, ComponentTypeIds::Of<T>());
        return d;
    }
    template <class T> FilterDesc Without() const {
        FilterDesc d = *this;
        d.Insert(d.without_, ComponentTypeIds::Of<T>());
        return d;
    }

    World* world() const { return world_; }
    const std::vector<std::uint32_t>& with() const { return with_; }
    const std::vector<std::uint32_t>& without() const { return without_; }
    bool MatchesEverything() const { return with_.empty() && without_.empty(); }
    friend bool operator==(const FilterDesc& a, const FilterDesc& b) {
        return a.world_ == b.world_ && a.with_ == b.with_ && a.without_ == b.without_;
    }

private:
    static void Insert(std::vector<std::uint32_t>& v, std::uint32_t id);

    World* world_ = nullptr;
    std::vector<std::uint32_t> with_;    // sorted, unique
    std::vector<std::uint32_t> without_; // sorted, unique
};

// The entities matching a description as of the world's last structural commit, kept in
// creation order. While an iteration runs, commits queue their verdicts for this filter and
// apply them when the last iteration ends, so an iteration sees one stable membership.
//
// Members sit in a dense array with a position per entity index: one that leaves becomes a gap
// (skipped by iterations, dropped once gaps make up half the array), and one that joins is
// appended, and only what was appended out of creation order is sorted into place afterwards.
class Filter {
public:
    Filter(World& world, FilterDesc desc);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    const FilterDesc& desc() const { return desc_; }
    World& world() const { return world_; }
    std::size_t Count() const { return members_.size() - gaps_; }
    bool IsEmpty() const { return Count() == 0; }
    // Live entity at a position of the membership (which may include entities removed since the
    // last commit, given as null; see ForEachEntity). std::out_of_range at or past the end.
    Entity At(std::size_t position);

    // Calls fn(entity) for each member that is still alive, in creation order.
    template <class Fn> void ForEachEntity(Fn&& fn);
    // Whether the filter asks for the type alone.
    bool NamesOnly(std::uint32_t typeId) const {
        return desc_.without().empty() && desc_.with().size() == 1 && desc_.with()[0] == typeId;
    }

private:
    friend class World;
    template <class T> friend class Pool;
    static constexpr std::uint32_t kGap = 0xFFFFFFFFu;  // in members_: one that left
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu; // in positions_: not a member
    struct Pending {
        std::uint32_t index;
        bool member;
    };

    bool Matches(std::uint32_t index) const;
    bool IsMember(std::uint32_t index) const {
        return index < positions_.size() && positions_[index] != kNone;
    }
    // The commit's verdict on an entity whose components (or life) changed.
    void Reconsider(std::uint32_t index);
    // The same for an entity known to be removed.
    void Dismiss(std::uint32_t index);
    void MarkTouched();
    void Apply(std::uint32_t index, bool member);
    void Join(std::uint32_t index);
    void Leave(std::uint32_t index);
    // Sorts in what joined out of order and drops the gaps when they are many; never while an
    // iteration runs.
    void Settle();
    void SortInTail();
    void Compact();
    void Lock();
    void Unlock();
    // Room for room entities, gaps included (they are dropped at half), and their verdicts.
    void Reserve(std::size_t room) {
        members_.reserve(2 * room);
        orders_.reserve(2 * room);
        positions_.reserve(room);
        pending_.reserve(room);
    }

    World& world_;
    FilterDesc desc_;
    Table<std::uint32_t> members_;   // entity indices in creation order, with gaps
    Table<std::uint64_t> orders_;    // creation order of each position (a gap keeps its own)
    Table<std::uint32_t> positions_; // by entity index: where it is in members_, or kNone
    std::size_t gaps_ = 0;
    std::size_t firstGap_ = 0; // no gap before this position
    std::size_t tail_ = 0;     // when unsorted_: positions from here on joined out of order
    bool unsorted_ = false;
    bool touched_ = false; // listed for Settle at the end of the running commit
    std::vector<Pending> pending_;
    int locks_ = 0;
};

} // namespace ecs

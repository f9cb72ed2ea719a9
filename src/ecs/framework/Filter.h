#pragma once
#include "ecs/framework/Entity.h"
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
class Filter {
public:
    Filter(World& world, FilterDesc desc);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    const FilterDesc& desc() const { return desc_; }
    World& world() const { return world_; }
    std::size_t Count() const { return members_.size(); }
    bool IsEmpty() const { return members_.empty(); }
    // Live entity at a position of the membership (which may include entities removed since the
    // last commit; see ForEachEntity).
    Entity At(std::size_t position) const;

    // Calls fn(entity) for each member that is still alive, in creation order.
    template <class Fn> void ForEachEntity(Fn&& fn);

private:
    friend class World;
    struct Pending {
        std::uint32_t index;
        bool member;
    };

    bool Matches(std::uint32_t index) const;
    void Decide(std::uint32_t index, bool member);
    void Apply(std::uint32_t index, bool member);
    void Lock();
    void Unlock();

    World& world_;
    FilterDesc desc_;
    std::vector<std::uint32_t> members_; // entity indices sorted by creation order
    std::vector<std::uint8_t> isMember_; // by entity index
    std::vector<Pending> pending_;
    int locks_ = 0;
};

} // namespace ecs

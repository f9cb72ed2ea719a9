#pragma once
#include "ecs/framework/Entity.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace ecs {

class World;

// Type-erased side of a component store, what the world needs for commits and removals.
class PoolBase {
public:
    virtual ~PoolBase() = default;
    virtual bool HasIndex(std::uint32_t index) const = 0;
    // Drops the entity's component at once (as Remove does) without checking its generation.
    virtual void RemoveIndex(std::uint32_t index) = 0;
    // Frees the storage of components removed since the last recycle; called by the world at a
    // commit when no iteration is running, so references handed out during a pass stay valid.
    virtual void Recycle() = 0;
};

// The store of one component type in one world: a sparse set from entity index to a slot in
// stable storage. Values live in a deque, so adding components never moves existing ones, and a
// removed component keeps its slot (and value) until the next recycle.
template <class T> class Pool final : public PoolBase {
public:
    explicit Pool(World& world) : world_(world) {}

    bool Has(Entity e) const;
    // Adds T with its default value; an entity that already has T keeps its value.
    T& Add(Entity e);
    // Sets T to value, adding it where missing.
    T& Set(Entity e, T value);
    // The entity's T. Throws std::logic_error when the entity never had it: reading a component
    // that is not there is a bug in the caller. A component removed since the last commit is
    // still readable (its last value), so an iteration over the previous membership stays valid.
    T& Get(Entity e);
    // Removes T; false when the entity had none.
    bool Remove(Entity e);

    bool HasIndex(std::uint32_t index) const override {
        return index < sparse_.size() && sparse_[index] != kNone && !(sparse_[index] & kRemoved);
    }
    void RemoveIndex(std::uint32_t index) override;
    void Recycle() override;

    // Reference by index, for queries that already know the entity is a member.
    T& At(std::uint32_t index) { return values_[sparse_[index] & ~kRemoved]; }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kRemoved = 0x80000000u;

    bool Alive(Entity e) const;
    void Touch(std::uint32_t index);

    World& world_;
    std::vector<std::uint32_t> sparse_; // entity index -> slot (| kRemoved while removal is pending)
    std::deque<T> values_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingFree_; // entity indices whose removed slot awaits recycling
};

} // namespace ecs

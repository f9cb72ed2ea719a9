#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/framework/Table.h"
#include "ecs/framework/TypeId.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace ecs {

class Filter;
class World;

// Orders entity indices (or slots) from highest to lowest, in linear time for big batches;
// scratch is working space kept by the caller so that a warm world does not allocate.
void SortDescending(std::vector<std::uint32_t>& v, std::vector<std::uint32_t>& scratch);

// Values in segments that never move, so an element keeps its address however many are added
// after it: a reference handed to a callback stays valid while that callback adds more of the
// same type. Segment s holds twice as many values as segment s - 1 (the first about 16 KiB), so
// the big ones are tables that can sit on huge pages.
template <class T> class StableStore {
public:
    // The first segment comes with the store, so a type's first value in a warm frame (the first
    // screw into a holding slot) allocates nothing.
    StableStore() { segments_[0] = Allocate(0); }
    StableStore(const StableStore&) = delete;
    StableStore& operator=(const StableStore&) = delete;
    ~StableStore() {
        for (std::uint32_t i = 0; i < size_; ++i)
            std::destroy_at(&(*this)[i]);
        for (std::size_t s = 0; s < segments_.size() && segments_[s]; ++s)
            FreeTable(segments_[s], Bytes(static_cast<int>(s)), alignof(T));
    }

    std::uint32_t size() const { return size_; }
    T& operator[](std::uint32_t i) {
        const int s = SegmentOf(i);
        return segments_[s][i - Start(s)];
    }
    // Calls fn(first, values, count) for each segment's share of the first n values, so that a
    // walk over them is a plain loop over contiguous memory.
    template <class Fn> void ForEachRun(std::uint32_t n, Fn&& fn) {
        for (int s = 0; Start(s) < n; ++s) {
            const std::uint64_t first = Start(s);
            const std::uint64_t end = std::min<std::uint64_t>(n, Start(s + 1));
            fn(static_cast<std::uint32_t>(first), segments_[s], static_cast<std::uint32_t>(end - first));
        }
    }
    // Destroys every value; the segments stay for the values added next.
    void clear() {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (std::uint32_t i = 0; i < size_; ++i)
                std::destroy_at(&(*this)[i]);
        size_ = 0;
    }
    // Appends a default value.
    T& emplace_back() {
        const int s = SegmentOf(size_);
        if (!segments_[s]) segments_[s] = Allocate(s);
        T* slot = ::new (static_cast<void*>(&segments_[s][size_ - Start(s)])) T();
        ++size_;
        return *slot;
    }

private:
    static constexpr int kFirstBits = std::bit_width(std::max<std::size_t>(16, 16384 / sizeof(T))) - 1;
    static constexpr std::uint64_t kFirst = std::uint64_t{1} << kFirstBits;

    static int SegmentOf(std::uint32_t i) { return std::bit_width((std::uint64_t{i} >> kFirstBits) + 1) - 1; }
    static std::uint64_t Start(int s) { return (kFirst << s) - kFirst; }
    static std::size_t Bytes(int s) { return static_cast<std::size_t>(kFirst << s) * sizeof(T); }
    static T* Allocate(int s) { return static_cast<T*>(AllocateTable(Bytes(s), alignof(T))); }

    std::array<T*, 33> segments_{}; // enough for every 32-bit slot
    std::uint32_t size_ = 0;
};

// The type-independent side of a component store: which entity index has a component in which
// slot. Filters ask it at commits without knowing the type.
class PoolBase {
public:
    PoolBase(World& world, std::uint32_t typeId) : world_(world), typeId_(typeId) {}
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase() = default;

    std::uint32_t typeId() const { return typeId_; }
    // Room for room entities in the bookkeeping, so a warm frame never grows it (see World::room_).
    void Reserve(std::size_t room) {
        sparse_.reserve(room);
        owners_.reserve(room);
        freeSlots_.reserve(room);
        pendingFree_.reserve(room);
    }
    // Whether the entity at index holds the component. A removed entity's components are let go
    // at the commit, so until then they still count here (filters look at life first).
    bool HasIndex(std::uint32_t index) const {
        return index < sparse_.size() && !(sparse_[index].slot & kRemoved);
    }
    // Whether every slot below the store's size holds a component that the last commit counted,
    // in its entity's creation order: then a filter on this type alone holds exactly the owners
    // of those slots, and iterating it can walk the store instead of the membership.
    bool IsPacked() const;
    // Drops the entity's component at once (as Remove does) without checking its generation.
    void RemoveIndex(std::uint32_t index);

protected:
    friend class World;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kRemoved = 0x80000000u; // set on kNone too
    // A handle's component is two reads away: this entry, then the value it points at.
    struct Entry {
        void* value = nullptr;        // the slot's value in the pool's stable storage
        std::uint32_t slot = kNone;   // | kRemoved while the removal awaits recycling
        std::uint32_t generation = 0; // of the entity that has the component
    };

    // Marks the component removed; its slot is freed at the next recycle.
    void Release(std::uint32_t index);
    // Stamps a change for IsPacked: the store differs from what filters hold until the next commit.
    void NoteChange(std::uint32_t index);
    // Frees the storage of components removed since the last recycle; called by the world at a
    // commit when no iteration is running, so references handed out during a pass stay valid.
    // Freed slots are handed out again lowest entity index first, which keeps later passes over
    // the store in address order whatever order things were removed in.
    virtual void Recycle(std::vector<std::uint32_t>& scratch) = 0;

    World& world_;
    const std::uint32_t typeId_;
    Table<Entry> sparse_;  // by entity index
    Table<Entity> owners_; // by slot, the entity holding it, while packed (ForEachPacked)
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingFree_; // entity indices whose removed slot awaits recycling
    bool queuedForRecycle_ = false;
    // For IsPacked: whether slots were only ever appended, each to an entity younger than the
    // last; the creation order of the last; the world's commit count at the last change.
    bool appendedInOrder_ = true;
    std::uint64_t lastOrder_ = 0;
    std::uint64_t changedAt_ = 0;
    // The change stamp the owners were listed for.
    static constexpr std::uint64_t kNoOwners = ~std::uint64_t{0};
    std::uint64_t ownersFor_ = kNoOwners;
};

// The store of one component type in one world: a sparse index from entity to a slot in stable
// storage. A removed component keeps its slot (and value) until the next recycle.
template <class T> class Pool final : public PoolBase {
public:
    Pool(World& world, std::uint32_t typeId) : PoolBase(world, typeId) {}

    bool Has(Entity e) const;
    // Adds T with its default value; an entity that already has T keeps its value.
    T& Add(Entity e);
    // Sets T to value, adding it where missing.
    T& Set(Entity e, T value) {
        T& slot = Add(e);
        slot = std::move(value);
        return slot;
    }
    // The entity's T. Throws std::logic_error when the entity never had it: reading a component
    // that is not there is a bug in the caller. A component removed since the last commit is
    // still readable (its last value), so an iteration over the previous membership stays valid.
    T& Get(Entity e) {
        if (e.index >= sparse_.size()) Missing();
        const Entry& s = sparse_[e.index];
        if (s.slot == kNone || s.generation != e.generation) Missing();
        return *static_cast<T*>(s.value);
    }
    // Removes T; false when the entity had none.
    bool Remove(Entity e) {
        if (!Has(e)) return false;
        RemoveIndex(e.index);
        return true;
    }

    // Reference by index, for queries that already know the entity is a member.
    T& At(std::uint32_t index) { return *static_cast<T*>(sparse_[index].value); }

    // Iterates filter, when it names this type alone, by walking the store (see IsPacked):
    // fn(entity, value) for each live member in creation order, as Filter::ForEachEntity would.
    // False, with nothing called, when the store is not packed.
    template <class Fn> bool ForEachPacked(Filter& filter, Fn&& fn);

private:
    [[noreturn]] static void Missing();
    void Recycle(std::vector<std::uint32_t>& scratch) override;

    StableStore<T> values_;
    // A type without data (a tag) needs no storage: every holder shares this one value.
    inline static T shared_{};
};

} // namespace ecs

#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/framework/Filter.h"
#include "ecs/framework/Pool.h"
#include "ecs/framework/System.h"
#include "ecs/framework/TypeId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ecs {

class World;

// Something every new world is set up with (the event hub, the tweens), registered once per
// process before the first world exists.
class IWorldPlugin {
public:
    virtual ~IWorldPlugin() = default;
    virtual void Initialize(World& world) = 0;
    virtual void Deinitialize(World& world) = 0;
};

class World {
public:
    // Makes a world and runs every registered plug-in's Initialize on it. The first world
    // created while there is no default world becomes the default one.
    static std::unique_ptr<World> Create(std::string name);
    // The process-wide default world, for code outside systems; null when there is none.
    static World* Default();

    static void AddWorldPlugin(std::shared_ptr<IWorldPlugin> plugin);
    static void ClearWorldPlugins();
    // Whether w is a world that exists and is not disposed (for code that outlives worlds,
    // such as scene objects bound to entities).
    static bool IsLive(const World* w);

    ~World(); // disposes when not done yet
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& name() const { return name_; }

    // --- entities and components -------------------------------------------------------------
    Entity CreateEntity();
    // Removes the entity and all its components at once; it leaves filters at the next commit.
    // A removed or stale handle is ignored. Inline and short without hooks, so that a loop of
    // removals keeps many of its (random) reads in flight at once.
    void RemoveEntity(Entity e) {
        if (!IsAlive(e)) return;
        if (!removedHooks_.empty()) return RemoveWithHooks(e);
        MarkRemoved(e.index);
    }
    // Called for each entity as it is removed, before its components go.
    void AddEntityRemovedHook(std::function<void(World&, Entity)> hook) {
        removedHooks_.push_back(std::move(hook));
    }

    bool IsAlive(Entity e) const {
        return e.index < entities_.size() && entities_[e.index].alive &&
               entities_[e.index].generation == e.generation;
    }
    // The live entity currently at index, or null.
    Entity EntityAt(std::uint32_t index) const {
        return IsAliveIndex(index) ? Entity{index, entities_[index].generation} : Entity{};
    }
    std::size_t AliveCount() const { return aliveCount_; }

    template <class T> Pool<T>& GetPool() {
        const std::uint32_t id = ComponentTypeIds::Of<T>();
        if (id < pools_.size() && pools_[id]) return static_cast<Pool<T>&>(*pools_[id]);
        auto pool = std::make_unique<Pool<T>>(*this, id);
        Pool<T>& p = *pool;
        AddPool(std::move(pool));
        return p;
    }
    bool HasComponent(std::uint32_t typeId, std::uint32_t index) const {
        return typeId < pools_.size() && pools_[typeId] && pools_[typeId]->HasIndex(index);
    }

    // --- filters and the structural commit ---------------------------------------------------
    FilterDesc Filter() { return FilterDesc(this); }
    // The filter of a description (one per distinct description), built on first request.
    ecs::Filter& BuildFilter(const FilterDesc& desc);
    // Applies every entity and component addition and removal since the last commit to the
    // filters they concern. Costs nothing when nothing changed.
    void Commit() {
        if (!changes_.empty() || !removed_.empty() || recyclePending_) CommitChanges();
    }

    // --- systems -----------------------------------------------------------------------------
    std::unique_ptr<SystemsGroup> CreateSystemsGroup() { return std::make_unique<SystemsGroup>(*this); }
    // The group starts (awake steps) at the beginning of the next Update.
    void AddSystemsGroup(int key, std::unique_ptr<SystemsGroup> group);
    void AddPluginSystemsGroup(std::unique_ptr<SystemsGroup> group);

    // The update flag: while it is off, running groups are skipped by every pass.
    bool updateEnabled() const { return updateEnabled_; }
    void SetUpdateEnabled(bool on) { updateEnabled_ = on; }

    void Update(float dt);      // per-frame pass, starting new groups first
    void FixedUpdate(float dt); // physics-step pass
    void LateUpdate(float dt);  // late pass, then the cleanup pass

    // Ends every started system (dispose steps), deinitialises the plug-ins, drops all entities.
    void Dispose();
    bool disposed() const { return disposed_; }

    // Keyed groups that have not started yet, in key order (what the injector fills).
    std::vector<SystemsGroup*> NewKeyedGroups() const;
    std::vector<std::pair<int, SystemsGroup*>> RunningKeyedGroups() const;

    // --- bookkeeping for pools and filters ---------------------------------------------------
    // Records a structural change (a component of typeId added or removed) for the next commit.
    void NoteChange(std::uint32_t index, std::uint32_t typeId) { changes_.push_back({index, typeId}); }
    // How many commits have applied changes, and how many entities were ever removed: what a
    // walk over a store checks to know it still sees what the filters see.
    std::uint64_t commits() const { return commits_; }
    std::uint64_t removals() const { return removals_; }
    std::uint64_t CreationOrder(std::uint32_t index) const { return orders_[index]; }
    bool IsAliveIndex(std::uint32_t index) const {
        return index < entities_.size() && entities_[index].alive;
    }
    std::uint32_t GenerationAt(std::uint32_t index) const { return entities_[index].generation; }
    void BeginIteration() { ++iterations_; }
    void EndIteration() { --iterations_; }

private:
    friend class ecs::Filter;
    friend class PoolBase;
    template <class T> friend class Pool;
    explicit World(std::string name);

    static constexpr std::uint32_t kCreated = 0xFFFFFFFFu; // change kind besides a type id

    struct EntityRecord {
        std::uint32_t generation = 0;
        bool alive = false;
    };
    struct Change {
        std::uint32_t index;
        std::uint32_t type; // component type id added or removed, or kCreated
    };
    struct KeyedGroup {
        int key;
        std::unique_ptr<SystemsGroup> group;
    };

    void RemoveWithHooks(Entity e);
    // Its components go at the commit, all removed entities together in index order; until then
    // being dead hides them.
    void MarkRemoved(std::uint32_t index) {
        entities_[index].alive = false;
        --aliveCount_;
        ++removals_;
        removed_.push_back(index);
    }
    void RunPass(void (World::*pass)(SystemsGroup&, float), float dt);
    void PassFixed(SystemsGroup& g, float dt) { RunList(g, g.fixed_, dt); }
    void PassLate(SystemsGroup& g, float dt) { RunList(g, g.late_, dt); }
    void PassCleanup(SystemsGroup& g, float dt) { RunList(g, g.cleanup_, dt); }
    void RunList(SystemsGroup& g, const std::vector<ISystem*>& list, float dt);
    void AddPool(std::unique_ptr<PoolBase> pool);
    void QueueRecycle(PoolBase& pool) {
        pool.queuedForRecycle_ = true;
        recyclePools_.push_back(&pool);
        recyclePending_ = true;
    }
    void CommitChanges();
    void LetGoOfRemoved();
    void RecycleIfQuiet();
    // Places (place(group) files it and hands it back) and starts each fresh group in turn. An
    // awake step that throws loses the rest of this step and no more: the groups not reached go
    // back to requeue; what is left of the one that threw starts when its turn comes.
    template <class G, class Place>
    static void StartGroups(std::vector<G>& fresh, std::vector<G>& requeue, Place place);

    std::string name_;
    Table<EntityRecord> entities_;
    Table<std::uint64_t> orders_; // by index: creation sequence, the order filters keep
    std::vector<std::uint32_t> freeIndices_;
    std::vector<std::uint32_t> toFree_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t commits_ = 1; // a store's change stamp below this was committed
    std::uint64_t removals_ = 0;
    std::size_t aliveCount_ = 0;
    int iterations_ = 0;
    std::vector<std::unique_ptr<PoolBase>> pools_; // by type id
    std::vector<PoolBase*> livePools_;             // the pools that exist, for entity removal
    std::vector<PoolBase*> recyclePools_;          // pools with removals to recycle
    bool recyclePending_ = false;                  // recyclePools_ or toFree_ has work
    std::vector<Change> changes_;                  // since the last commit, in the order made
    std::vector<std::uint32_t> removed_;           // entities removed since the last commit
    std::vector<std::unique_ptr<ecs::Filter>> filters_;
    std::vector<std::vector<ecs::Filter*>> filtersByType_; // the filters naming a type (with or without)
    std::vector<ecs::Filter*> withlessFilters_;            // filters that require no type: every life change
    std::vector<ecs::Filter*> freshFilters_; // built since the last commit: they judge every change
    std::vector<ecs::Filter*> touchedFilters_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sortScratch_, liftScratch_; // for filters
    std::vector<std::uint32_t> recycleScratch_;
    // How many entities every list of the world, its pools and its filters has room for. It
    // follows the entity table's capacity, so the lists grow only when the world reaches a new
    // size, never in a frame of a world that has been that big before.
    std::size_t room_ = 0;
    static constexpr std::size_t kInitialRoom = 1024;
    void GrowRoom();

    std::vector<std::function<void(World&, Entity)>> removedHooks_;
    std::vector<KeyedGroup> newKeyed_, keyed_;
    std::vector<std::unique_ptr<SystemsGroup>> newPlugin_, plugin_;
    bool updateEnabled_ = true;
    bool disposed_ = false;
};

// ---- Pool<T> ----------------------------------------------------------------------------------

inline void PoolBase::Release(std::uint32_t index) {
    sparse_[index].slot |= kRemoved;
    pendingFree_.push_back(index);
    if (!queuedForRecycle_) world_.QueueRecycle(*this);
}

inline void PoolBase::NoteChange(std::uint32_t index) {
    changedAt_ = world_.commits();
    world_.NoteChange(index, typeId_);
}

inline void PoolBase::RemoveIndex(std::uint32_t index) {
    if (!HasIndex(index)) return;
    Release(index);
    NoteChange(index);
}

inline bool PoolBase::IsPacked() const {
    return appendedInOrder_ && freeSlots_.empty() && pendingFree_.empty() && changedAt_ < world_.commits();
}

template <class T> bool Pool<T>::Has(Entity e) const {
    return HasIndex(e.index) && sparse_[e.index].generation == e.generation && world_.IsAliveIndex(e.index);
}

template <class T> T& Pool<T>::Add(Entity e) {
    if (!world_.IsAlive(e)) throw std::logic_error("component added to an entity that is not alive");
    if (e.index >= sparse_.size()) sparse_.resize(e.index + 1);
    Entry& s = sparse_[e.index];
    if (!(s.slot & kRemoved)) return *static_cast<T*>(s.value);
    if (s.slot != kNone) { // removed since the last commit: its slot is reused for the new value
        s.slot &= ~kRemoved;
        *static_cast<T*>(s.value) = T{};
    } else if constexpr (std::is_empty_v<T>) {
        s.slot = 0;
        s.value = &shared_;
    } else {
        if (!freeSlots_.empty()) {
            s.slot = freeSlots_.back();
            freeSlots_.pop_back();
            values_[s.slot] = T{};
            appendedInOrder_ = false;
        } else {
            s.slot = values_.size();
            values_.emplace_back();
            const std::uint64_t order = world_.CreationOrder(e.index);
            if (s.slot > 0 && order < lastOrder_) appendedInOrder_ = false;
            lastOrder_ = order;
        }
        s.value = &values_[s.slot];
    }
    s.generation = e.generation;
    NoteChange(e.index);
    return *static_cast<T*>(s.value);
}

template <class T> void Pool<T>::Missing() {
    throw std::logic_error("entity has no component " + TypeName(typeid(T)));
}

template <class T> void Pool<T>::Recycle(std::vector<std::uint32_t>& scratch) {
    SortDescending(pendingFree_, scratch); // the last pushed, the lowest index, is taken first
    for (std::uint32_t index : pendingFree_) {
        Entry& s = sparse_[index];
        if (s.slot == kNone || !(s.slot & kRemoved)) continue; // re-added since, or already recycled
        if constexpr (!std::is_empty_v<T>) {
            // Release what the old value held; a slot taken again is reset by Add either way.
            if constexpr (!std::is_trivially_destructible_v<T>) *static_cast<T*>(s.value) = T{};
            freeSlots_.push_back(s.slot & ~kRemoved);
        }
        s = Entry{};
    }
    pendingFree_.clear();
    if constexpr (!std::is_empty_v<T>) {
        // All slots free: the store starts over, packed again for the entities that come next.
        if (freeSlots_.size() == values_.size()) {
            values_.clear();
            freeSlots_.clear();
            appendedInOrder_ = true;
            ownersFor_ = kNoOwners;
        }
    }
}

template <class T> template <class Fn> bool Pool<T>::ForEachPacked(Filter& filter, Fn&& fn) {
    if constexpr (std::is_empty_v<T>) {
        return false;
    } else {
        if (!filter.NamesOnly(typeId_) || filter.locks_ > 0 || !IsPacked()) return false;
        // Packed, the store's slots and the filter's members are the same entities in the same
        // order; the owners are listed once after each change, so that building the store costs
        // nothing more.
        const std::uint32_t n = values_.size();
        if (filter.gaps_ != 0 || filter.members_.size() != n) return false;
        if (ownersFor_ != changedAt_) {
            owners_.resize(n);
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t index = filter.members_[i];
                owners_[i] = Entity{index, world_.GenerationAt(index)};
            }
            ownersFor_ = changedAt_;
        }
        filter.Lock();
        struct Guard {
            Filter& f;
            ~Guard() { f.Unlock(); }
        } guard{filter};
        // The slots below n are the members. No slot below n changes hands while the filter is
        // locked: nothing is recycled during an iteration, and there was no free slot to reuse.
        // What is added meanwhile goes past n, as it joins the filter only at a commit.
        // Until an entity is removed, every owner is alive (one removed since the last commit
        // is still in the store).
        const std::uint64_t removals = world_.removed_.empty() ? world_.removals() : ~std::uint64_t{0};
        values_.ForEachRun(n, [&](std::uint32_t first, T* values, std::uint32_t count) {
            const Entity* owners = owners_.data() + first;
            for (std::uint32_t i = 0; i < count; ++i)
                if (world_.removals() == removals || world_.IsAliveIndex(owners[i].index))
                    fn(owners[i], values[i]);
        });
        return true;
    }
}

// ---- Filter ----------------------------------------------------------------------------------

template <class Fn> void Filter::ForEachEntity(Fn&& fn) {
    Lock();
    struct Guard {
        Filter& f;
        ~Guard() { f.Unlock(); }
    } guard{*this};
    // members_ does not change while locked, so positions stay valid across commits in fn.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const std::uint32_t index = members_[i];
        if (index == kGap) continue;
        const auto& record = world_.entities_[index]; // members are always valid indices
        if (record.alive) fn(Entity{index, record.generation});
    }
}

} // namespace ecs

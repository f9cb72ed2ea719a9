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
    // A removed or stale handle is ignored.
    void RemoveEntity(Entity e);
    // Called for each entity as it is removed, before its components go.
    void AddEntityRemovedHook(std::function<void(World&, Entity)> hook) {
        removedHooks_.push_back(std::move(hook));
    }

    bool IsAlive(Entity e) const {
        return e.index < entities_.size() && entities_[e.index].alive &&
               entities_[e.index].generation == e.generation;
    }
    // The live entity currently at index, or null.
    Entity EntityAt(std::uint32_t index) const;
    std::size_t AliveCount() const { return aliveCount_; }

    template <class T> Pool<T>& GetPool() {
        const std::uint32_t id = ComponentTypeIds::Of<T>();
        if (id >= pools_.size()) pools_.resize(id + 1);
        if (!pools_[id]) pools_[id] = std::make_unique<Pool<T>>(*this);
        return static_cast<Pool<T>&>(*pools_[id]);
    }
    bool HasComponent(std::uint32_t typeId, std::uint32_t index) const {
        return typeId < pools_.size() && pools_[typeId] && pools_[typeId]->HasIndex(index);
    }

    // --- filters and the structural commit ---------------------------------------------------
    FilterDesc Filter() { return FilterDesc(this); }
    // The filter of a description (one per distinct description), built on first request.
    ecs::Filter& BuildFilter(const FilterDesc& desc);
    // Applies every entity and component addition and removal since the last commit to every filter.
    void Commit();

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
    void MarkDirty(std::uint32_t index);
    std::uint64_t CreationOrder(std::uint32_t index) const { return entities_[index].order; }
    bool IsAliveIndex(std::uint32_t index) const {
        return index < entities_.size() && entities_[index].alive;
    }
    std::uint32_t GenerationAt(std::uint32_t index) const { return entities_[index].generation; }
    void BeginIteration() { ++iterations_; }
    void EndIteration() { --iterations_; }

private:
    explicit World(std::string name);

    struct EntityRecord {
        std::uint32_t generation = 0;
        std::uint64_t order = 0; // creation sequence: filters keep members in this order
        bool alive = false;
        bool dirty = false;
        bool freePending = false; // removed; its index returns to the free list at a quiet commit
    };
    struct KeyedGroup {
        int key;
        std::unique_ptr<SystemsGroup> group;
    };

    void RunPass(void (World::*pass)(SystemsGroup&, float), float dt);
    void PassFixed(SystemsGroup& g, float dt) { RunList(g, g.fixed_, dt); }
    void PassLate(SystemsGroup& g, float dt) { RunList(g, g.late_, dt); }
    void PassCleanup(SystemsGroup& g, float dt) { RunList(g, g.cleanup_, dt); }
    void RunList(SystemsGroup& g, const std::vector<ISystem*>& list, float dt);
    void RecycleIfQuiet();

    std::string name_;
    std::vector<EntityRecord> entities_;
    std::vector<std::uint32_t> freeIndices_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> toFree_;
    std::uint64_t nextOrder_ = 0;
    std::size_t aliveCount_ = 0;
    int iterations_ = 0;
    std::vector<std::unique_ptr<PoolBase>> pools_;
    std::vector<std::unique_ptr<ecs::Filter>> filters_;

    std::vector<std::function<void(World&, Entity)>> removedHooks_;
    std::vector<KeyedGroup> newKeyed_, keyed_;
    std::vector<std::unique_ptr<SystemsGroup>> newPlugin_, plugin_;
    bool updateEnabled_ = true;
    bool disposed_ = false;
};

// ---- Pool<T> ----------------------------------------------------------------------------------

template <class T> bool Pool<T>::Alive(Entity e) const {
    return world_.IsAlive(e);
}

template <class T> void Pool<T>::Touch(std::uint32_t index) {
    world_.MarkDirty(index);
}

template <class T> bool Pool<T>::Has(Entity e) const {
    return Alive(e) && HasIndex(e.index);
}

template <class T> T& Pool<T>::Add(Entity e) {
    if (!Alive(e)) throw std::logic_error("component added to an entity that is not alive");
    if (e.index >= sparse_.size()) sparse_.resize(e.index + 1, kNone);
    std::uint32_t& s = sparse_[e.index];
    if (s != kNone && !(s & kRemoved)) return values_[s];
    if (s != kNone) { // removed since the last commit: its slot is reused for the new value
        s &= ~kRemoved;
        values_[s] = T{};
    } else if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
        values_[s] = T{};
    } else {
        s = static_cast<std::uint32_t>(values_.size());
        values_.emplace_back();
    }
    Touch(e.index);
    return values_[s];
}

template <class T> T& Pool<T>::Set(Entity e, T value) {
    T& slot = Add(e);
    slot = std::move(value);
    return slot;
}

template <class T> T& Pool<T>::Get(Entity e) {
    if (e.index >= sparse_.size() || sparse_[e.index] == kNone ||
        e.generation != world_.GenerationAt(e.index))
        throw std::logic_error("entity has no component " + TypeName(typeid(T)));
    return values_[sparse_[e.index] & ~kRemoved];
}

template <class T> bool Pool<T>::Remove(Entity e) {
    if (!Has(e)) return false;
    RemoveIndex(e.index);
    return true;
}

template <class T> void Pool<T>::RemoveIndex(std::uint32_t index) {
    if (!HasIndex(index)) return;
    sparse_[index] |= kRemoved;
    pendingFree_.push_back(index);
    Touch(index);
}

template <class T> void Pool<T>::Recycle() {
    for (std::uint32_t index : pendingFree_) {
        std::uint32_t& s = sparse_[index];
        if (s == kNone || !(s & kRemoved)) continue; // re-added since, or already recycled
        const std::uint32_t slot = s & ~kRemoved;
        values_[slot] = T{}; // release what the old value held
        freeSlots_.push_back(slot);
        s = kNone;
    }
    pendingFree_.clear();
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
        if (!world_.IsAliveIndex(index)) continue;
        fn(Entity{index, world_.GenerationAt(index)});
    }
}

} // namespace ecs

/*
 * Keeps the entities, component pools, filters and system groups of a world, plus the process-wide
 * lists of live worlds and plug-ins. Structural changes are only recorded when made; a commit
 * replays them to the filters, then lets go of removed entities, then recycles their slots and
 * indices once no iteration is running. Update starts new groups before it runs the update lists,
 * and the fixed, late and cleanup passes walk the same running groups, keyed ones before plug-in
 * ones.
 */
#include "ecs/framework/World.h"

#include "engine/Log.h"

#include <algorithm>

namespace ecs {
namespace {
World* g_default = nullptr;

std::vector<const World*>& LiveWorlds() {
    static std::vector<const World*> worlds;
    return worlds;
}

std::vector<std::shared_ptr<IWorldPlugin>>& Plugins() {
    static std::vector<std::shared_ptr<IWorldPlugin>> plugins;
    return plugins;
}
} // namespace

std::unique_ptr<World> World::Create(std::string name) {
    std::unique_ptr<World> world(new World(std::move(name)));
    // Default and live status come before the plug-ins, so an Initialize can already find this
    // world through Default and IsLive.
    if (!g_default) g_default = world.get();
    LiveWorlds().push_back(world.get());
    for (auto& p : Plugins())
        p->Initialize(*world);
    return world;
}

World* World::Default() {
    return g_default;
}

// Compares addresses and never reads through w, so it can be asked about a world that has been
// destroyed.
bool World::IsLive(const World* w) {
    auto& live = LiveWorlds();
    return w && std::find(live.begin(), live.end(), w) != live.end();
}

void World::AddWorldPlugin(std::shared_ptr<IWorldPlugin> plugin) {
    Plugins().push_back(std::move(plugin));
}
void World::ClearWorldPlugins() {
    Plugins().clear();
}

World::World(std::string name) : name_(std::move(name)) {
    // Room a busy level needs from the start, so its first taps do not grow every list at once.
    entities_.reserve(kInitialRoom);
    GrowRoom();
}

World::~World() {
    Dispose();
    if (g_default == this) g_default = nullptr;
}

Entity World::CreateEntity() {
    std::uint32_t index;
    if (!freeIndices_.empty()) {
        index = freeIndices_.back();
        freeIndices_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entities_.size());
        entities_.emplace_back();
        orders_.emplace_back();
        if (entities_.capacity() > room_) GrowRoom();
    }
    EntityRecord& r = entities_[index];
    // Steps over 0 on wrap-around: a fresh record goes from 0 to 1, and 0xFFFFFFFF goes to 1 as
    // well, so no live entity has generation 0. The new number makes older handles to a reused
    // index stale.
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.alive = true;
    // A reused index gets a new sequence number, so creation order and index order can differ.
    orders_[index] = nextOrder_++;
    ++aliveCount_;
    NoteChange(index, kCreated);
    return Entity{index, r.generation};
}

void World::RemoveWithHooks(Entity e) {
    for (std::size_t i = 0; i < removedHooks_.size(); ++i)
        removedHooks_[i](*this, e);
    if (!IsAlive(e)) return; // a hook removed it already
    MarkRemoved(e.index);
}

// Only capacities change here, never contents. It runs when the entity table has outgrown room_,
// so pools and filters are enlarged together with the world's own lists.
void World::GrowRoom() {
    room_ = entities_.capacity();
    orders_.reserve(room_);
    freeIndices_.reserve(room_);
    toFree_.reserve(room_);
    removed_.reserve(room_);
    recycleScratch_.reserve(room_);
    sortScratch_.reserve(2 * room_);
    liftScratch_.reserve(2 * room_);
    changes_.reserve(4 * room_); // an entity may change several types between two commits
    for (PoolBase* pool : livePools_)
        pool->Reserve(room_);
    for (auto& f : filters_)
        f->Reserve(room_);
}

void World::AddPool(std::unique_ptr<PoolBase> pool) {
    pool->Reserve(room_);
    const std::uint32_t id = pool->typeId();
    // Type ids are process-wide, so this world may meet them with gaps: with two entries, id 5
    // grows the vector to six and leaves 2 to 4 null. livePools_ has no such gaps.
    if (id >= pools_.size()) pools_.resize(id + 1);
    livePools_.push_back(pool.get());
    // A pool is queued at most once at a time, so this room is enough for QueueRecycle to push
    // without allocating.
    recyclePools_.reserve(livePools_.size());
    pools_[id] = std::move(pool);
}

ecs::Filter& World::BuildFilter(const FilterDesc& desc) {
    for (auto& f : filters_)
        if (f->desc().with() == desc.with() && f->desc().without() == desc.without()) return *f;
    ecs::Filter& f = *filters_.emplace_back(std::make_unique<ecs::Filter>(*this, desc));
    f.Reserve(room_);
    touchedFilters_.reserve(filters_.size());
    freshFilters_.reserve(filters_.size());
    auto file = [&](std::uint32_t type) {
        if (type >= filtersByType_.size()) filtersByType_.resize(type + 1);
        auto& list = filtersByType_[type];
        // f is the newest filter, so if it is in the list already it is the last entry. This files
        // it once even when the description names a type twice, and each change is then judged
        // once through this list.
        if (list.empty() || list.back() != &f) list.push_back(&f);
    };
    for (std::uint32_t t : desc.with())
        file(t);
    // Excluded types count too: losing one can bring an entity into the filter, gaining one can
    // put it out.
    for (std::uint32_t t : desc.without())
        file(t);
    if (desc.with().empty()) withlessFilters_.push_back(&f);
    // A new filter starts from the membership of the last commit; what changed since is decided
    // at the next commit.
    std::vector<bool> changed(changes_.empty() ? 0 : entities_.size());
    for (const Change& c : changes_)
        changed[c.index] = true;
    // (Removed entities are not alive: Matches turns them down.)
    for (std::uint32_t i = 0; i < entities_.size(); ++i) {
        if (!changed.empty() && changed[i]) continue;
        if (f.Matches(i)) f.Join(i);
    }
    f.Settle();
    // The loop above skipped entities with any pending change, even of a type this filter does not
    // name. Such a change would not reach it through filtersByType_, so until the next commit is
    // done it is shown every change.
    if (!changes_.empty()) freshFilters_.push_back(&f);
    return f;
}

void World::CommitChanges() {
    // Pools stamp a change with the current count, and IsPacked wants a stamp below it. A change
    // stamped 7 therefore counts as committed once this reaches 8.
    ++commits_;
    // Each change is judged by the filters naming its type; a birth by those that name none.
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const Change c = changes_[i];
        if (c.type == kCreated) {
            for (ecs::Filter* f : withlessFilters_)
                f->Reconsider(c.index);
        } else if (c.type < filtersByType_.size()) {
            for (ecs::Filter* f : filtersByType_[c.type])
                f->Reconsider(c.index);
        }
        for (ecs::Filter* f : freshFilters_)
            f->Reconsider(c.index);
    }
    changes_.clear();
    freshFilters_.clear();
    if (!removed_.empty()) LetGoOfRemoved();
    // (A filter in an iteration only queues verdicts, so every touched one is free to settle.)
    for (ecs::Filter* f : touchedFilters_)
        f->Settle();
    touchedFilters_.clear();
    RecycleIfQuiet();
}

// Uses Release rather than RemoveIndex, so no new changes are recorded for the next commit; the
// filters are told directly through Dismiss. A filter that names two types of the same entity is
// told twice.
void World::LetGoOfRemoved() {
    // In index order, so that each store and filter is walked front to back.
    SortDescending(removed_, recycleScratch_);
    for (PoolBase* pool : livePools_) {
        const std::uint32_t type = pool->typeId();
        const std::vector<ecs::Filter*>* filters =
            type < filtersByType_.size() ? &filtersByType_[type] : nullptr;
        for (std::uint32_t index : removed_) {
            if (!pool->HasIndex(index)) continue;
            pool->Release(index);
            // Every filter an entity is in names a type it has, or none at all.
            if (filters)
                for (ecs::Filter* f : *filters)
                    f->Dismiss(index);
        }
    }
    // An entity without components is in no pool, so the loop above would not take it out of these
    // filters.
    for (ecs::Filter* f : withlessFilters_)
        for (std::uint32_t index : removed_)
            f->Dismiss(index);
    // Not yet in freeIndices_: an index must not be handed out again while an iteration may still
    // meet it.
    toFree_.insert(toFree_.end(), removed_.begin(), removed_.end());
    removed_.clear();
    recyclePending_ = true;
}

void World::RecycleIfQuiet() {
    // During an iteration recyclePending_ stays set, so later commits come back here even when
    // nothing else has changed.
    if (iterations_ > 0 || !recyclePending_) return;
    for (PoolBase* pool : recyclePools_) {
        // Cleared so that the pool's next removal can queue it again.
        pool->queuedForRecycle_ = false;
        pool->Recycle(recycleScratch_);
    }
    recyclePools_.clear();
    // Lowest index on top: entities made next sit in index order, whatever order went before.
    SortDescending(toFree_, recycleScratch_);
    freeIndices_.insert(freeIndices_.end(), toFree_.begin(), toFree_.end());
    toFree_.clear();
    recyclePending_ = false;
}

void World::AddSystemsGroup(int key, std::unique_ptr<SystemsGroup> group) {
    if (!group) return;
    newKeyed_.push_back({key, std::move(group)});
}

void World::AddPluginSystemsGroup(std::unique_ptr<SystemsGroup> group) {
    if (group) newPlugin_.push_back(std::move(group));
}

// Sorts pointers and leaves newKeyed_ as it is. The stable sort keeps equal keys in order of
// addition, the same order in which Update will start them.
std::vector<SystemsGroup*> World::NewKeyedGroups() const {
    std::vector<const KeyedGroup*> sorted;
    for (auto& g : newKeyed_)
        sorted.push_back(&g);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->key < b->key; });
    std::vector<SystemsGroup*> out;
    for (auto* g : sorted)
        out.push_back(g->group.get());
    return out;
}

std::vector<std::pair<int, SystemsGroup*>> World::RunningKeyedGroups() const {
    std::vector<std::pair<int, SystemsGroup*>> out;
    for (auto& g : keyed_)
        out.emplace_back(g.key, g.group.get());
    return out;
}

// Each group is filed before it starts, so one that throws is already among the running groups,
// and Update finishes its queue through NeedsStart. The reference stays good if the list grows,
// because the groups live on the heap.
template <class G, class Place>
void World::StartGroups(std::vector<G>& fresh, std::vector<G>& requeue, Place place) {
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SystemsGroup& group = place(std::move(fresh[i]));
        try {
            group.Start();
        } catch (...) {
            for (std::size_t j = i + 1; j < fresh.size(); ++j)
                requeue.push_back(std::move(fresh[j]));
            throw;
        }
    }
}

void World::Update(float dt) {
    if (disposed_) return;
    // New groups start even while the update flag is off.
    if (!newKeyed_.empty()) {
        // Taken out first, so that groups added by an awake step land in the emptied list and wait
        // for the next Update.
        auto fresh = std::move(newKeyed_);
        newKeyed_.clear();
        std::stable_sort(fresh.begin(), fresh.end(), [](auto& a, auto& b) { return a.key < b.key; });
        StartGroups(fresh, newKeyed_, [&](KeyedGroup&& g) -> SystemsGroup& {
            // Goes after running groups of the same key: a new 10 among 0, 10, 20 lands between 10
            // and 20.
            auto pos = std::upper_bound(keyed_.begin(), keyed_.end(), g.key,
                                        [](int k, const KeyedGroup& kg) { return k < kg.key; });
            return *keyed_.insert(pos, std::move(g))->group;
        });
    }
    if (!newPlugin_.empty()) {
        auto fresh = std::move(newPlugin_);
        newPlugin_.clear();
        StartGroups(fresh, newPlugin_, [&](std::unique_ptr<SystemsGroup>&& g) -> SystemsGroup& {
            return *plugin_.emplace_back(std::move(g));
        });
    }
    auto runUpdate = [&](SystemsGroup& g) {
        // Asked again for each group, so a system that turns the flag off stops the groups after
        // its own, while its own list runs to the end.
        if (!updateEnabled_) return;
        if (g.NeedsStart()) g.Start();
        g.RunList(g.update_, dt);
    };
    // Index loops: a system may add groups, which only join at the next Update.
    for (std::size_t i = 0; i < keyed_.size(); ++i)
        runUpdate(*keyed_[i].group);
    for (std::size_t i = 0; i < plugin_.size(); ++i)
        runUpdate(*plugin_[i]);
}

void World::RunList(SystemsGroup& g, const std::vector<ISystem*>& list, float dt) {
    g.RunList(list, dt);
}

// The flag is part of the loop condition, so switching it off in one group keeps the remaining
// groups of the pass from running.
void World::RunPass(void (World::*pass)(SystemsGroup&, float), float dt) {
    for (std::size_t i = 0; i < keyed_.size() && updateEnabled_; ++i)
        (this->*pass)(*keyed_[i].group, dt);
    for (std::size_t i = 0; i < plugin_.size() && updateEnabled_; ++i)
        (this->*pass)(*plugin_[i], dt);
}

void World::FixedUpdate(float dt) {
    if (disposed_) return;
    RunPass(&World::PassFixed, dt);
}

void World::LateUpdate(float dt) {
    if (disposed_) return;
    // The late pass goes through all groups before any cleanup system runs, so cleanup in one
    // group comes after the late work of every other.
    RunPass(&World::PassLate, dt);
    RunPass(&World::PassCleanup, dt);
}

void World::Dispose() {
    if (disposed_) return;
    // Set before anything else runs, so a dispose step that calls Dispose again returns at once.
    // IsLive is false from here on too, while Default may still return this world until the end.
    disposed_ = true;
    updateEnabled_ = false;
    std::erase(LiveWorlds(), this);
    // Systems are disposed while entities, pools and plug-ins are still in place. Groups that
    // never started are dropped further down without dispose steps.
    for (auto& g : keyed_)
        g.group->DisposeStarted();
    for (auto& g : plugin_)
        g->DisposeStarted();
    for (auto& p : Plugins())
        p->Deinitialize(*this);
    keyed_.clear();
    plugin_.clear();
    newKeyed_.clear();
    newPlugin_.clear();
    filters_.clear();
    filtersByType_.clear();
    withlessFilters_.clear();
    freshFilters_.clear();
    touchedFilters_.clear();
    pools_.clear();
    livePools_.clear();
    recyclePools_.clear();
    recyclePending_ = false;
    entities_.clear();
    orders_.clear();
    freeIndices_.clear();
    changes_.clear();
    removed_.clear();
    toFree_.clear();
    aliveCount_ = 0;
    removedHooks_.clear();
    if (g_default == this) g_default = nullptr;
}

} // namespace ecs

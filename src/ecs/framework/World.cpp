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
    if (!g_default) g_default = world.get();
    LiveWorlds().push_back(world.get());
    for (auto& p : Plugins())
        p->Initialize(*world);
    return world;
}

World* World::Default() {
    return g_default;
}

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

World::World(std::string name) : name_(std::move(name)) {}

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
    }
    EntityRecord& r = entities_[index];
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.order = nextOrder_++;
    r.alive = true;
    r.freePending = false;
    ++aliveCount_;
    MarkDirty(index);
    return Entity{index, r.generation};
}

void World::RemoveEntity(Entity e) {
    if (!IsAlive(e)) return;
    for (std::size_t i = 0; i < removedHooks_.size(); ++i)
        removedHooks_[i](*this, e);
    if (!IsAlive(e)) return; // a hook removed it already
    for (auto& pool : pools_)
        if (pool) pool->RemoveIndex(e.index);
    EntityRecord& r = entities_[e.index];
    r.alive = false;
    r.freePending = true;
    --aliveCount_;
    MarkDirty(e.index);
}

Entity World::EntityAt(std::uint32_t index) const {
    return IsAliveIndex(index) ? Entity{index, entities_[index].generation} : Entity{};
}

void World::MarkDirty(std::uint32_t index) {
    EntityRecord& r = entities_[index];
    if (r.dirty) return;
    r.dirty = true;
    dirty_.push_back(index);
}

ecs::Filter& World::BuildFilter(const FilterDesc& desc) {
    for (auto& f : filters_)
        if (f->desc().with() == desc.with() && f->desc().without() == desc.without()) return *f;
    auto& f = filters_.emplace_back(std::make_unique<ecs::Filter>(*this, desc));
    // A new filter starts from the membership of the last commit.
    for (std::uint32_t i = 0; i < entities_.size(); ++i) {
        if (entities_[i].dirty) continue; // decided at the next commit like every other filter
        if (f->Matches(i)) f->Apply(i, true);
    }
    return *f;
}

void World::Commit() {
    if (dirty_.empty()) {
        RecycleIfQuiet();
        return;
    }
    // Swap out first: a commit never re-enters itself, but be safe against marks made meanwhile.
    std::vector<std::uint32_t> dirty;
    dirty.swap(dirty_);
    for (std::uint32_t index : dirty) {
        entities_[index].dirty = false;
        for (auto& f : filters_) {
            const bool member = f->Matches(index);
            const bool now = index < f->isMember_.size() && f->isMember_[index];
            if (member != now || f->locks_ > 0) f->Decide(index, member);
        }
        if (entities_[index].freePending) {
            entities_[index].freePending = false;
            toFree_.push_back(index);
        }
    }
    dirty.clear();
    if (dirty_.empty()) dirty_.swap(dirty); // keep the buffer: no allocation once warm
    RecycleIfQuiet();
}

void World::RecycleIfQuiet() {
    if (iterations_ > 0) return;
    for (auto& pool : pools_)
        if (pool) pool->Recycle();
    for (std::uint32_t index : toFree_)
        freeIndices_.push_back(index);
    toFree_.clear();
}

void World::AddSystemsGroup(int key, std::unique_ptr<SystemsGroup> group) {
    if (!group) return;
    newKeyed_.push_back({key, std::move(group)});
}

void World::AddPluginSystemsGroup(std::unique_ptr<SystemsGroup> group) {
    if (group) newPlugin_.push_back(std::move(group));
}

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

void World::Update(float dt) {
    if (disposed_) return;
    // New groups start even while the update flag is off.
    if (!newKeyed_.empty()) {
        auto fresh = std::move(newKeyed_);
        newKeyed_.clear();
        std::stable_sort(fresh.begin(), fresh.end(), [](auto& a, auto& b) { return a.key < b.key; });
        for (auto& g : fresh) {
            g.group->Start();
            auto pos = std::upper_bound(keyed_.begin(), keyed_.end(), g.key,
                                        [](int k, const KeyedGroup& kg) { return k < kg.key; });
            keyed_.insert(pos, std::move(g));
        }
    }
    if (!newPlugin_.empty()) {
        auto fresh = std::move(newPlugin_);
        newPlugin_.clear();
        for (auto& g : fresh) {
            g->Start();
            plugin_.push_back(std::move(g));
        }
    }
    auto runUpdate = [&](SystemsGroup& g) {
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
    RunPass(&World::PassLate, dt);
    RunPass(&World::PassCleanup, dt);
}

void World::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    updateEnabled_ = false;
    std::erase(LiveWorlds(), this);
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
    pools_.clear();
    entities_.clear();
    freeIndices_.clear();
    dirty_.clear();
    toFree_.clear();
    aliveCount_ = 0;
    removedHooks_.clear();
    if (g_default == this) g_default = nullptr;
}

} // namespace ecs

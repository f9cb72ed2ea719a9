/*
 * Reuses instances of a template instead of making a new one each time. PrefabPoolSystem maps each
 * template to one PoolData, which keeps only the inactive copies; a copy handed out by Get is no
 * longer tracked until Release brings it back. Copies are held by handle, so one destroyed
 * elsewhere is noticed when Get reaches it.
 */
#include "debug/console/PrefabPoolSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <algorithm>
#include <filesystem>

namespace debugtools {
namespace {

// A template's name: its file's, as the objects made from it are known by.
std::string TemplateName(const engine::Template& t) {
    return std::filesystem::path(t.source()).stem().string();
}

} // namespace

PoolData::PoolData(std::shared_ptr<const engine::Template> prefab, engine::Transform* parent, int spawnCount,
                   int maxLimit)
    : _parent(parent), _prefab(std::move(prefab)), maxSize_(static_cast<std::size_t>(std::max(0, maxLimit))) {
    // spawnCount only reserves room in the list; no copy is made until Get needs one.
    kept_.reserve(static_cast<std::size_t>(std::max(0, spawnCount)));
}

engine::GameObject* PoolData::Create() {
    return _prefab ? _prefab->Instantiate(_parent.Get()) : nullptr;
}

engine::GameObject* PoolData::Get() {
    engine::GameObject* object = nullptr;
    // Takes the most recently released copy first and drops dead handles on the way.
    while (!object && !kept_.empty()) {
        object = kept_.back().Get(); // a kept copy destroyed from outside is skipped
        kept_.pop_back();
    }
    if (!object) object = Create();
    if (object) object->SetActive(true);
    return object;
}

void PoolData::Release(engine::GameObject* object) {
    if (!object) return;
    const engine::Handle<engine::GameObject> handle(object);
    // Checked before the limit, so a second release of a kept copy is refused even when the pool
    // is full, rather than destroying an object the list still holds.
    if (std::find(kept_.begin(), kept_.end(), handle) != kept_.end()) {
        engine::Log::Error("PoolData: " + object->name() + " is released twice; it is already in the pool");
        return;
    }
    // With maxLimit 0, or a negative one clamped to 0, released copies are always destroyed.
    if (kept_.size() >= maxSize_) {
        engine::GameObject::Destroy(object);
        return;
    }
    object->SetActive(false);
    kept_.push_back(handle);
}

void PoolData::Clear() {
    for (const auto& kept : kept_)
        engine::GameObject::Destroy(kept.Get());
    kept_.clear();
}

PrefabPoolSystem::PrefabPoolSystem() {
    if (engine::GameObject* holder = engine::GameObject::Create("PoolHolder"))
        _poolHolder = &holder->transform();
}

PoolData& PrefabPoolSystem::CreatePool(const std::shared_ptr<const engine::Template>& prefab, int spawnCount,
                                       int outOfPoolLimit, engine::Transform* parent) {
    // An existing pool is returned unchanged; the limit and parent passed this time have no
    // effect.
    if (PoolData* existing = GetPool(prefab)) {
        engine::Log::Info("Pool of the prefab: " + (prefab ? TemplateName(*prefab) : std::string()) +
                          " exists!");
        return *existing;
    }
    if (!parent && prefab)
        if (engine::GameObject* holder =
                engine::GameObject::Create(TemplateName(*prefab) + " pool holder*", _poolHolder.Get()))
            parent = &holder->transform();
    auto pool = std::make_unique<PoolData>(prefab, parent, spawnCount, outOfPoolLimit);
    PoolData& made = *pool;
    // The key is a raw address, which stays valid because the pool itself shares ownership of the
    // template.
    _pools[prefab.get()] = std::move(pool);
    return made;
}

bool PrefabPoolSystem::PoolExists(const std::shared_ptr<const engine::Template>& prefab) const {
    return _pools.count(prefab.get()) != 0;
}

PoolData* PrefabPoolSystem::GetPool(const std::shared_ptr<const engine::Template>& prefab) {
    const auto it = _pools.find(prefab.get());
    return it == _pools.end() ? nullptr : it->second.get();
}

} // namespace debugtools

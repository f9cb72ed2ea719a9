#pragma once
#include "engine/Object.h"
#include "engine/Renderer2D.h"
#include "engine/Template.h"
#include "engine/Transform.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// Leftovers kept for their contracts (builds with the debug tools only): nothing in the game
// creates or calls them.
namespace debugtools {

// A pool of copies of one template under a parent: Get hands out an inactive copy (or a new
// one), Release switches it off and keeps it, up to maxLimit kept copies; copies past that are
// destroyed. Releasing a copy that is already back in the pool is refused (logged).
class PoolData {
public:
    PoolData(std::shared_ptr<const engine::Template> prefab, engine::Transform* parent, int spawnCount,
             int maxLimit);

    engine::GameObject* Get();
    void Release(engine::GameObject* object);
    // Destroys every kept copy.
    void Clear();

    std::size_t countInactive() const { return kept_.size(); }
    const std::shared_ptr<const engine::Template>& prefab() const { return _prefab; }
    engine::Transform* parent() const { return _parent.Get(); }

private:
    engine::GameObject* Create();

    engine::Handle<engine::Transform> _parent;
    std::shared_ptr<const engine::Template> _prefab;
    std::size_t maxSize_;
    std::vector<engine::Handle<engine::GameObject>> kept_;
};

// The pools by template, their holders under a scene object "PoolHolder" made with the registry.
class PrefabPoolSystem {
public:
    PrefabPoolSystem();

    // The pool of the template, made on first asking; without a parent its copies go under a new
    // "<name> pool holder*" object below "PoolHolder".
    PoolData& CreatePool(const std::shared_ptr<const engine::Template>& prefab, int spawnCount,
                         int outOfPoolLimit, engine::Transform* parent = nullptr);
    bool PoolExists(const std::shared_ptr<const engine::Template>& prefab) const;
    // Null when the template has no pool.
    PoolData* GetPool(const std::shared_ptr<const engine::Template>& prefab);

    engine::Transform* poolHolder() const { return _poolHolder.Get(); }

private:
    std::map<const engine::Template*, std::unique_ptr<PoolData>> _pools;
    engine::Handle<engine::Transform> _poolHolder;
};

// A designer asset class and a scene behaviour with no fields and no behaviour.
struct ActionsRecord {};
class SequentialTracker final : public engine::Object {};

// Level-editing tools of the level designers' editor; in the game they hold their settings and
// do nothing.
struct ColliderResetter {
    std::string path = "Assets/__Scenes/LevelScenes";
    std::vector<std::string> assets;
};
struct LevelDataEditor {
    std::vector<engine::Color> layerColors;
};
struct LevelTools {};
struct ScrewEditor {};

} // namespace debugtools

#pragma once
#include "board/levelfile/LevelFileData.h"
#include "board/pieces/BoardTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Setting;

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

// Turns a level file into the level scene's objects with their providers, so that the level
// enters the game through the same providers as any template.
namespace board {

// Sorting offsets of the pieces inside their board layer (added to the layer's base order).
// A panel's shadow sits just under the panels of its own layer but over the layer below.
struct PieceOrder {
    static constexpr int kPanelShadow = -10;
    static constexpr int kPanelBody = 0;
    static constexpr int kScrewShaft = 100;
    static constexpr int kScrewTop = 101;
    static constexpr int kScrewPattern = 102;
    // Boxes and holding slots have no board layer; they sort under every layer's pieces.
    static constexpr int kSlotBase = -1500;
    static constexpr int kSlotHole = -1499;
    static constexpr int kSlotIcon = -1498;
};

// Builds every object of a checked level under one root object of the scene: the screws (body
// with shaft, head and head pattern), the panels (body and shadow), the holding slots, the box
// row anchor and the LevelDataInjector with the box list. The root is built switched off and
// switched on at the end, so every provider reaches its entity with its final value.
// Physics: each panel is a dynamic body with a collider of its outline and one hinge per pinning
// screw, held by that screw's trigger circle (ScrewComponent.collider, on the screw's object
// layer); the panels' object layers are set to collide with nothing, so panels pass through
// each other.
engine::GameObject* BuildLevelObjects(engine::Scene& scene, const board::LevelFileData& level,
                                      const Setting& settings);

// The box "template" built in code: the box object with its panel, lid and slot parent, and
// its slots, each with its hole and shape icon. The box systems set colour, shapes and width.
engine::GameObject* BuildColorSlotModule(engine::Transform& parent);
engine::GameObject* BuildColorSlot(engine::Transform& parent);
// The holding slot "template" (also what an extra holding slot looks like).
engine::GameObject* BuildGenericSlot(engine::Transform& parent, int order);

// Whether a scene name may name a level file: letters, digits, '_' and '-' only, so a name from
// a remote level list cannot point outside assets/levels.
bool IsLevelSceneName(std::string_view sceneName);

// Reads, checks and builds <levelsDir>/<sceneName>.json (levelsDir empty: assets/levels) as a
// new scene of that name. A file that is refused (logged, one line per problem) builds nothing
// and returns null.
engine::Scene* LoadLevelIntoScene(const std::string& sceneName, const Setting& settings,
                                  const std::filesystem::path& levelsDir = {});

// Routes the level records' scene loads to LoadLevelIntoScene and their unloads to the scene
// manager. A refused level reports no completion (the failure is in the log). Levels come from
// levelsDir when it is given (a benchmark's own levels), else from assets/levels.
void InstallLevelSceneHooks(std::shared_ptr<const Setting> settings, std::filesystem::path levelsDir = {});

} // namespace board

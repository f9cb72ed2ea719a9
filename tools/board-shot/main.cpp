// board-shot [--assets-dir DIR] LEVEL OUT.png   loads a level into a headless game scene running the
// board's set-up and look systems, and writes what the camera sees. LEVEL is a level number, as
// `knotrush --level N` plays it (the level database's order), or a level scene name (Level_2 for
// assets/levels/Level_2.json). The first two
// boxes are laid out where the box systems put them at the start (centre and left edge of the row),
// so the picture shows the whole board. Exits 1 when the level is refused (the reason is printed).
// The assets folder is found as the game finds it (--assets-dir, else beside the binary, else the
// install prefix's).
#include "board/level/Level.h"
#include "board/level/LevelComponents.h"
#include "board/level/LevelDatabase.h"
#include "board/level/LevelDatabaseExtension.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/look/BoardLook.h"
#include "board/pieces/BoardProviders.h"
#include "common/level/LevelEvents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"
#include "frame/groups/SystemFactory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The board's part of the game scene's mechanics group, in the group's order.
constexpr const char* kSystems[] = {"LevelDataInjectSystem",  "RenderOrderSetSystem", "ColorSetSystem",
                                    "AeroOffsetSetSystem",    "ShapeSetSystem",       "ScrewInitSystem",
                                    "ColorSlotShapeSetSystem"};

class ShotInstaller final : public Ravi::Ecs::BaseInstaller {
public:
    board::ColorSetting colors = board::ColorSetting::Load(engine::Paths::Asset(board::kColorSettingAsset));
    board::ScrewShapeData shapes =
        board::ScrewShapeData::Load(engine::Paths::Asset(board::kScrewShapeDataAsset));

protected:
    void InjectInit() override {
        AddInjection(&colors);
        AddInjection(&shapes);
    }
    void SystemsInit() override {
        auto group = World()->CreateSystemsGroup();
        for (const char* name : kSystems)
            if (auto system = frame::SystemFactory::Create(name)) group->AddSystem(std::move(system));
        World()->AddSystemsGroup(1, std::move(group));
    }
};

// The first two boxes at their resting places, as the box systems leave them after the start.
void PlaceFirstBoxes(engine::Scene& level, const Setting& settings, float screenLeft) {
    engine::GameObject* row = level.Find("Level/BoxRow");
    engine::GameObject* injector = level.Find("Level/LevelData");
    if (!row || !injector) return;
    const auto& boxes = *injector->GetComponent<board::LevelDataInjector>()->value.slotModules;
    engine::GameObject* holder = engine::GameObject::Create("Boxes", &row->transform());
    holder->SetActive(false);
    for (std::size_t i = 0; i < boxes.size() && i < 2; ++i) {
        const board::SlotModuleData& data = boxes[i];
        engine::GameObject* box = board::BuildColorSlotModule(holder->transform());
        auto& module = box->GetComponent<board::ColorSlotModuleProvider>()->value;
        const int n = data.slotCount;
        module.colorType = data.colorType;
        module.slotCount = n;
        module.screwShapes = data.shapes;
        module.order = static_cast<int>(i);
        module.width = settings.baseWidth + settings.slotWidth * static_cast<float>(n);
        box->GetComponent<board::ColorTargetProvider>()->value.colorType = data.colorType;
        for (auto* r : {module.panelRenderer.Get(), module.coverRenderer.Get()})
            r->size.x = module.width;
        for (int s = 0; s < n; ++s) {
            engine::GameObject* slot = board::BuildColorSlot(*module.slotParent.Get());
            auto& c = slot->GetComponent<board::ColorSlotProvider>()->value;
            c = {data.colorType, data.shapes[static_cast<std::size_t>(s)], s};
            slot->transform().SetLocalPosition(
                {settings.slotWidth * (static_cast<float>(s) - static_cast<float>(n - 1) / 2), 0, 0});
            module.childSlotProviders.push_back(slot->GetComponent<board::ColorSlotProvider>());
        }
        const float x = i == 0 ? 0.f : screenLeft;
        box->transform().SetPosition({x, row->transform().position().y, 0});
    }
    holder->SetActive(true);
}

// The scene of a level number, chosen as the game chooses for --level N: the database the game scene
// loads, with the remote lists applied (none are given here, so its own order).
std::string SceneOfLevel(const std::string& number) {
    if (number.empty() || number.size() > 6 ||
        !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return number;
    const int n = std::stoi(number);
    board::LevelDatabase db;
    if (n < 1 || !db.LoadFromFile(engine::Paths::Asset("levels/database.json"))) return {};
    board::LevelDatabaseExtension::Init(db);
    bool inLoop = false;
    const auto* level = dynamic_cast<const board::SceneLevel*>(db.GetLevel(n, inLoop));
    return level ? level->sceneName : std::string();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assetsDir;
    if (args.size() == 4 && args[0] == "--assets-dir" && !args[1].empty()) {
        assetsDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2 || args[0] == "--assets-dir") {
        std::fprintf(stderr,
                     "usage: board-shot [--assets-dir DIR] LEVEL OUT.png   (LEVEL: a level number as for "
                     "knotrush --level, e.g. 5, or a level scene name, e.g. Level_2)\n");
        return 2;
    }
    const std::string out = args[1];
    if (const std::string missing = engine::Paths::UseFoundAssets(assetsDir); !missing.empty()) {
        std::fprintf(stderr, "board-shot: %s\n", missing.c_str());
        return 1;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    engine::Log::SetEnabled(true);
    const std::string levelName = SceneOfLevel(args[0]);
    if (levelName.empty()) {
        std::fprintf(stderr, "board-shot: there is no level %s\n", args[0].c_str());
        return 1;
    }

    auto engine = engine::Engine::Create({});
    if (!engine) return 1;
    ecs::World::ClearWorldPlugins();
    Ravi::Ecs::EventSystemPlugin::AddPlugin();
    Ravi::Ecs::EntityBindingPlugin::AddPlugin();
    const Setting settings = Setting::Load(engine::Paths::Asset("settings/setting.json"));

    engine::Scene* game = engine::SceneManager::CreateScene("Game");
    engine::GameObject* cameraObject = game->CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.orthographicSize = 9;
    camera.backgroundColor = {0.16f, 0.2f, 0.3f, 1};
    auto& installer = game->CreateObject("Installer")->AddComponent<ShotInstaller>();
    ecs::World& world = *installer.World();

    const ecs::Entity levelEntity = world.CreateEntity();
    world.GetPool<Game::ManagerSystem::LevelDataComponent>().Add(levelEntity);
    engine::Scene* level = board::LoadLevelIntoScene(levelName, settings);
    if (!level) return 1;
    PlaceFirstBoxes(*level, settings, -camera.halfExtents().x);
    Ravi::Ecs::SendEvent(world, Game::ManagerSystem::LevelLoadedEvent{{}, 1});

    for (int i = 0; i < 3; ++i)
        engine->StepFrame();
    if (!engine->renderer()->SavePng(out)) return 1;
    std::printf("%s: %s\n", levelName.c_str(), out.c_str());
    return 0;
}

/*
 * Drives the systems that colour, sort, shape, arm, hide and show board pieces inside a stepped
 * engine, then reads the results back from component pools and renderers. A test writes level JSON
 * or builds objects in code, steps a few frames and compares what the systems left behind. The
 * tests built on the fixture share one world and one level entity, whose
 * LevelDataInjectedComponent tag holds back sorting and head shapes until it is present. Install
 * has to run before any helper that reads the world, because the world pointer is null until then.
 * Two further tests check the colour and shape data with no world at all.
 */
#include "engine/EngineTestSupport.h"

#include "board/level/LevelComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/look/BoardLook.h"
#include "board/look/LookSystems.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/BoardSystems.h"
#include "common/level/LevelEvents.h"
#include "common/level/SceneLoader.h"
#include "common/scene/LayerData.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"

#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

using namespace board;
using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelLoadedEvent;

namespace {

engine::Color C(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

// Every colour distinct, so a wrong record or receiver shows.
ColorSetting TestColors() {
    ColorSetting s;
    // A record's place in this list sets its red value: lightGreen gets 0, blue 0.1, red 0.5 and
    // darkGreen 0.9. Reordering the list changes the colours but keeps them distinct.
    ColorSetting::ColorData* records[] = {&s.lightGreen, &s.blue, &s.yellow, &s.cyan,   &s.lilac,
                                          &s.red,        &s.pink, &s.purple, &s.orange, &s.darkGreen};
    for (int i = 0; i < 10; ++i) {
        // Red tells the records apart and green tells the four receivers of one record apart (0,
        // 0.1, 0.2, 0.3). The blue record's third field is therefore (0.1, 0.2, 0), which no other
        // field holds.
        const float v = static_cast<float>(i) / 10;
        *records[i] = {C(v, 0, 0), C(v, 0.1f, 0, 0.5f), C(v, 0.2f, 0), C(v, 0.3f, 0)};
    }
    return s;
}

// Holds the data the systems read as well as the systems themselves, so a test can compare a
// renderer with the very colours and shapes that were injected.
class BoardInstaller final : public Ravi::Ecs::BaseInstaller {
public:
    ColorSetting colors = TestColors();
    ScrewShapeData shapes =
        ScrewShapeData::Load(std::string(KNOT_TEST_ASSETS_DIR) + "/" + kScrewShapeDataAsset);

protected:
    // The injections are addresses of this object's own members, so the data lives as long as the
    // installer component and must not be moved elsewhere.
    void InjectInit() override {
        AddInjection(&colors);
        AddInjection(&shapes);
    }
    // The inject system is added ahead of the sorting and shape systems, which wait for the tag
    // that comes with the injected level.
    void SystemsInit() override {
        auto g = World()->CreateSystemsGroup();
        g->Add<LevelDataInjectSystem>();
        g->Add<RenderOrderSetSystem>();
        g->Add<ColorSetSystem>();
        g->Add<AeroOffsetSetSystem>();
        g->Add<ShapeSetSystem>();
        g->Add<ScrewInitSystem>();
        g->Add<ColorSlotShapeSetSystem>();
        g->Add<ShowHideSystem>();
        // The group is moved into the world, so g must not be used after this line.
        World()->AddSystemsGroup(1, std::move(g));
    }
};

// Members are built in declaration order, and the initialisers rely on it: the environment exists
// before the engine, and the engine before the scene. The pointers game, installer and world are
// borrowed, not owned.
class BoardPieces : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_{"board"};
    const std::filesystem::path& assets_ = env_.assets();

    // Ends the engine at a fixed point, while the environment and the settings still exist.
    // Nothing may read game, installer or world after this.
    void TearDown() override { engine.reset(); }

    // Called by each fixture test rather than from SetUp, so that a test can do something first,
    // such as registering providers. It also makes the one level entity whose LevelDataComponent
    // the inject system fills.
    void Install() {
        installer = &game->CreateObject("Installer")->AddComponent<BoardInstaller>();
        world = installer->World();
        levelEntity = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(levelEntity);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows. The stream creates no directories, so the levels folder has to exist already.
    void WriteLevel(const std::string& name, const std::string& text) {
        std::ofstream(assets_ / "levels" / (name + ".json")) << text;
    }
    // Stands in for the game's level start: the event goes out just when the scene was built, and
    // a refused level gives null with no event sent.
    engine::Scene* Load(const std::string& name) {
        engine::Scene* s = LoadLevelIntoScene(name, settings);
        if (s) Ravi::Ecs::SendEvent(*world, LevelLoadedEvent{{}, 1});
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    ecs::Entity EntityOf(engine::GameObject* o) { return Ravi::Ecs::EntityProvider::Of(*o).entity(); }
    template <class T> bool Has(engine::GameObject* o) { return world->GetPool<T>().Has(EntityOf(o)); }
    template <class T> T& Get(engine::GameObject* o) { return world->GetPool<T>().Get(EntityOf(o)); }
    // Gives null both when the path finds no object and when the object has no sprite renderer, so
    // a caller has to check before reading through it.
    engine::SpriteRenderer* Renderer(engine::Scene* s, const std::string& path) {
        engine::GameObject* o = s->Find(path);
        return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    }

    // The two components differ in size and sign, so a swapped axis or a lost minus shows up in
    // the shadow checks.
    Setting settings = [] {
        Setting s;
        s.shadowDirection = {0.1f, -0.2f};
        return s;
    }();
    // Has to stay above game, whose initialiser creates a scene and so needs the engine to exist.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* game = engine::SceneManager::CreateScene("Game");
    BoardInstaller* installer = nullptr;
    ecs::World* world = nullptr;
    ecs::Entity levelEntity{};
};

} // namespace

namespace {

// Leaves out what a level file may omit: the screws name no layer or shape and take layer 10 from
// their panel and the Phillips shape, and the holding slots take the orders 0, 1, 2 from their
// place in the list.
constexpr const char* kSimpleLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [0, 6]}, {"position": [1.2, 6]}],
  "panels": [{"id": "p", "color": "Yellow", "layer": 10, "position": [0, -1],
              "shape": {"type": "rect", "size": [4, 2]}, "screws": ["a", "b"]}],
  "screws": [{"id": "a", "color": "Green", "position": [-1, -1]},
             {"id": "b", "color": "Green", "position": [1, -1]}]
})";

// States what the simple level leaves out. Screw g has its own layer 12 although its panel is on
// 11, c1 and c2 take 14 from theirs, the holding slots carry the orders 1 and 0, and the low panel
// is turned by 30.
constexpr const char* kLayeredLevel = R"({
  "format": 1,
  "boxes": [{"color": "Cyan", "shapes": ["Star", "Diamond"]}, {"color": "Grey", "slots": 1}],
  "holdingSlots": [{"position": [-1, 6], "order": 1}, {"position": [1, 6], "order": 0}],
  "panels": [
    {"id": "low", "color": "Red", "layer": 11, "position": [0, -2], "rotation": 30,
     "shape": {"type": "roundedRect", "size": [4, 3], "radius": 0.5}, "screws": ["g"]},
    {"id": "high", "color": "Blue", "layer": 14, "position": [0, 2],
     "shape": {"type": "circle", "radius": 1.5}, "screws": ["c1", "c2"]}],
  "screws": [
    {"id": "c1", "color": "Cyan", "shape": "Star", "position": [-0.6, 2]},
    {"id": "c2", "color": "Cyan", "shape": "Diamond", "position": [0.6, 2]},
    {"id": "g", "color": "Grey", "layer": 12, "position": [0, -2]}]
})";

// The layer is the one the built screw must end up with, which may come from its panel and not
// from its own entry in the file.
struct ScrewExpect {
    std::string id;
    ColorType color;
    ScrewShape shape;
    int layer;
};
// The position is the plate's place in the world, the base from which the shadow check adds the
// settings' direction.
struct PanelExpect {
    std::string id;
    ColorType color;
    int layer;
    engine::Vec2 position;
    std::vector<std::string> holes; // the screws that pin it
};
// The holding orders are listed in the order the slots stand in the file, which is also the order
// the query is expected to visit them in.
struct LevelCase {
    const char* text;
    std::vector<ScrewExpect> screws;
    std::vector<PanelExpect> panels;
    std::size_t boxes;
    std::vector<int> holdingOrders;
};

} // namespace

// Loads both levels one after the other into the same world. The first scene is not unloaded, so
// lookups go through the level's own scene and the holding slot query has to filter by scene.
TEST_F(BoardPieces, LevelFilesBecomeTheirPiecesColouredShapedAndSortedByLayer) {
    const std::vector<LevelCase> cases = {
        {kSimpleLevel,
         {{"a", ColorType::Green, ScrewShape::Phillips, 10},
          {"b", ColorType::Green, ScrewShape::Phillips, 10}},
         {{"p", ColorType::Yellow, 10, {0, -1}, {"a", "b"}}},
         1,
         {0, 1, 2}},
        {kLayeredLevel,
         {{"c1", ColorType::Cyan, ScrewShape::Star, 14},
          {"c2", ColorType::Cyan, ScrewShape::Diamond, 14},
          {"g", ColorType::Grey, ScrewShape::Phillips, 12}},
         {{"low", ColorType::Red, 11, {0, -2}, {"g"}}, {"high", ColorType::Blue, 14, {0, 2}, {"c1", "c2"}}},
         2,
         {1, 0}},
    };
    Install();
    const ColorSetting& colors = installer->colors;
    const ScrewShapeData& shapes = installer->shapes;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelCase& c = cases[i];
        const std::string name = "Fixture_" + std::to_string(i);
        WriteLevel(name, c.text);
        // An already injected level entity keeps its old box list, so without this the second
        // level's list would be ignored. On the first pass there is no tag to remove.
        world->GetPool<LevelDataInjectedComponent>().Remove(levelEntity);
        engine::Scene* level = Load(name);
        ASSERT_NE(level, nullptr);
        // The loaded event has to be read and the level injected before the sorting and shape
        // checks below can hold.
        Frames(2);

        for (const auto& s : c.screws) {
            SCOPED_TRACE(s.id);
            engine::GameObject* root = level->Find("Level/Screws/" + s.id);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(Get<ColorTargetComponent>(root).colorType, s.color);
            EXPECT_EQ(Get<ShapeComponent>(root).shape, s.shape);
            EXPECT_EQ(Get<LayerTargetComponent>(root).layer, s.layer);
            EXPECT_TRUE(Has<ScrewSetComponent>(root) && Has<ScrewedComponent>(root) &&
                        Has<ScrewColliderEnabledComponent>(root));
            const ScrewComponent& screw = Get<ScrewComponent>(root);
            // Asserted rather than expected, because the next line reads through the provider.
            ASSERT_TRUE(screw.bodyProvider);
            const ScrewBodyComponent& body = screw.bodyProvider->Get();
            engine::SpriteRenderer* top = Renderer(level, "Level/Screws/" + s.id + "/Body/Top");
            engine::SpriteRenderer* pattern = Renderer(level, "Level/Screws/" + s.id + "/Body/Pattern");
            EXPECT_EQ(body.top.Get(), top);
            EXPECT_EQ(body.pattern.Get(), pattern);
            EXPECT_EQ(body.childEntities.size(), 3u);
            EXPECT_EQ(top->color, colors.Get(s.color, ColorReceiverType::Screw));
            // The base order rises by 1000 a layer, with layer 10 at 1000 and layer 12 at 3000. A
            // screw on layer 12 thus has its top at 3000 plus kScrewTop, above everything based on
            // layer 10.
            EXPECT_EQ(top->sortingOrder, common::LayerData::GetOrder(s.layer) + PieceOrder::kScrewTop);
            EXPECT_EQ(pattern->sortingOrder,
                      common::LayerData::GetOrder(s.layer) + PieceOrder::kScrewPattern);
            EXPECT_EQ(pattern->points.size(), shapes.GetScrewShape(s.shape).points.size());
            EXPECT_EQ(body.shaft->sortingOrder,
                      common::LayerData::GetOrder(s.layer) + PieceOrder::kScrewShaft);
        }
        for (const auto& p : c.panels) {
            SCOPED_TRACE(p.id);
            engine::GameObject* root = level->Find("Level/Panels/" + p.id);
            ASSERT_NE(root, nullptr);
            const PanelComponent& panel = Get<PanelComponent>(root);
            ASSERT_TRUE(panel.bodyRenderer && panel.shadowRenderer);
            EXPECT_EQ(panel.bodyRenderer->color, colors.Get(p.color, ColorReceiverType::Panel));
            EXPECT_EQ(panel.shadowRenderer->color, colors.Get(p.color, ColorReceiverType::PanelShadow));
            EXPECT_EQ(panel.bodyRenderer->sortingOrder, common::LayerData::GetOrder(p.layer));
            EXPECT_EQ(panel.shadowRenderer->sortingOrder,
                      common::LayerData::GetOrder(p.layer) + PieceOrder::kPanelShadow);
            // The shadow falls by the settings' direction in the world, whatever the panel's turn.
            const engine::Vec3 at = panel.shadowRenderer->transform().position();
            // For the low panel at (0, -2) the shadow must lie at (0.1, -2.2). Were the offset
            // applied in the panel's own turned space, these numbers would come out different.
            EXPECT_NEAR(at.x, p.position.x + settings.shadowDirection.x, 1e-4);
            EXPECT_NEAR(at.y, p.position.y + settings.shadowDirection.y, 1e-4);
            EXPECT_EQ(Get<LayerTargetComponent>(root).layer, p.layer);
            // A hole under each of its screws, on the plate and sorted with it, turned or not.
            for (const auto& id : p.holes) {
                SCOPED_TRACE("hole " + id);
                engine::SpriteRenderer* hole = Renderer(level, "Level/Panels/" + p.id + "/Hole_" + id);
                ASSERT_NE(hole, nullptr);
                const engine::Vec3 at = hole->transform().position();
                // The screw's place is read from the scene instead of being listed in the case, so
                // the hole is held against where the screw really stands.
                const engine::Vec3 screwAt = level->Find("Level/Screws/" + id)->transform().position();
                EXPECT_NEAR(at.x, screwAt.x, 1e-4);
                EXPECT_NEAR(at.y, screwAt.y, 1e-4);
                // One above the plate's own order: for the simple level's panel on layer 10 the
                // plate is at 1000 and its holes at 1001, so a hole draws over its plate.
                EXPECT_EQ(hole->sortingOrder, common::LayerData::GetOrder(p.layer) + 1);
            }
        }
        engine::GameObject* data = level->Find("Level/LevelData");
        const LevelDataComponent& levelData = world->GetPool<LevelDataComponent>().Get(levelEntity);
        EXPECT_TRUE(world->GetPool<LevelDataInjectedComponent>().Has(levelEntity));
        ASSERT_TRUE(levelData.slotModules);
        // Comparing the shared pointers compares addresses, so an equal copy of the list would
        // fail here.
        EXPECT_EQ(levelData.slotModules, Get<LevelDataInjectComponent>(data).slotModules)
            << "shared, not copied";
        EXPECT_EQ(levelData.slotModules->size(), c.boxes);
        std::vector<int> orders;
        Ravi::Ecs::Query<GenericSlotComponent>(*world).ForEach(
            [&](ecs::Entity e, GenericSlotComponent& slot) {
                // Holding slots of the level loaded in an earlier pass are still in the world and
                // would be added to this list.
                if (world->GetPool<Ravi::Ecs::ObjectLink>().Get(e).object->scene() == level)
                    orders.push_back(slot.order);
            });
        EXPECT_EQ(orders, c.holdingOrders);
        engine::GameObject* row = level->Find("Level/BoxRow");
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Has<SlotModuleParentComponent>(row));
        // Neither level file gives a place for the box row, so this is the position it gets by
        // default.
        EXPECT_EQ(row->transform().position(), (engine::Vec3{0, 8, 0}));
    }
}

// Tries five ways to be refused: text that is not JSON, boxes that do not match the screws, a file
// that does not exist, a name that climbs out of the levels folder, and an empty name. A good
// level afterwards shows that the refusals left the loader usable.
TEST_F(BoardPieces, ARefusedLevelIsLoggedBuildsNothingAndReportsItsFailure) {
    Install();
    WriteLevel("Broken", "{ not json");
    std::string tooFewScrews = kSimpleLevel;
    // The 10 is the length of the replaced text, quotes included. The green box then asks for
    // three screws while the level still has two.
    tooFewScrews.replace(tooFewScrews.find("\"slots\": 2"), 10, "\"slots\": 3");
    WriteLevel("Unmatched", tooFewScrews);
    // The loader reaches the level builder through these hooks, which get their own copy of the
    // settings.
    InstallLevelSceneHooks(std::make_shared<Setting>(settings));
    for (const std::string name : {"Broken", "Unmatched", "Missing", "../levels/Broken", ""}) {
        SCOPED_TRACE(name);
        enginetest::LogCapture log;
        // Stays empty until the callback runs, so a callback that is not called at all is told
        // apart from one that reports false.
        std::optional<bool> outcome;
        Game::ManagerSystem::SceneLoader::LoadAdditive(name, [&](bool loaded) { outcome = loaded; });
        EXPECT_EQ(outcome, std::optional<bool>(false)) << "a refused level reports its failure";
        EXPECT_EQ(engine::SceneManager::GetSceneByName(name), nullptr);
        // The message guards against an empty log, since this expectation can fail precisely
        // because nothing was logged.
        EXPECT_TRUE(log.Contains("refused")) << (log.lines.empty() ? "" : log.lines.front());
    }
    Frames(1);
    EXPECT_TRUE(Ravi::Ecs::Query<ScrewComponent>(*world).IsEmpty());
    EXPECT_TRUE(Ravi::Ecs::Query<LevelDataInjectComponent>(*world).IsEmpty());

    WriteLevel("Fine", kSimpleLevel);
    bool completed = false;
    Game::ManagerSystem::SceneLoader::LoadAdditive("Fine", [&](bool loaded) { completed = loaded; });
    EXPECT_TRUE(completed);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Fine"), nullptr);
    Game::ManagerSystem::SceneLoader::Unload("Fine");
    // The unloaded scene is looked up after a further frame, not straight after the call.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Fine"), nullptr);
    // The hooks belong to the loader class and not to this fixture, so they would otherwise stay
    // in place for later tests.
    Game::ManagerSystem::SceneLoader::SetHooks(nullptr, nullptr);
}

// The record names do not match the colour types one to one: type Cyan reads the blue record, Blue
// reads cyan, Grey reads darkGreen and Green reads lightGreen. Renaming or swapping records to
// make them agree would change the colours on the board.
TEST(ColorSettingTest, RecordsServeTheirTypesAndUnknownsFallBack) {
    ColorSetting s = TestColors();
    EXPECT_EQ(s.Get(ColorType::Cyan, ColorReceiverType::Screw), s.blue.screw);
    EXPECT_EQ(s.Get(ColorType::Blue, ColorReceiverType::Panel), s.cyan.panel);
    EXPECT_EQ(s.Get(ColorType::Grey, ColorReceiverType::Module), s.darkGreen.module);
    EXPECT_EQ(s.Get(ColorType::Green, ColorReceiverType::PanelShadow), s.lightGreen.panelShadow);
    // The two fallbacks differ: an unknown receiver gives opaque white, an unknown colour type
    // gives fully transparent black.
    EXPECT_EQ(s.Get(ColorType::Red, static_cast<ColorReceiverType>(7)), C(1, 1, 1, 1));
    EXPECT_EQ(s.Get(static_cast<ColorType>(12), ColorReceiverType::Panel), C(0, 0, 0, 0));

    // The separate alpha argument replaces the colour's own, so the 0 given here ends as 1.
    s.Set(ColorType::Red, ColorReceiverType::Panel, {1, 0, 0.5f, 0}, 1);
    EXPECT_EQ(s.red.panel, C(1, 0, 0.5f, 1));
    s.SetAlpha(ColorReceiverType::Screw, 0.25f);
    EXPECT_EQ(s.pink.screw.a, 0.25f);
    // Both fields of one record share their red value in TestColors, so a difference would mean
    // that SetAlpha touched more than the alpha.
    EXPECT_EQ(s.pink.screw.r, s.pink.panel.r);
}

TEST(ColorSettingTest, TheShippedAssetsReadWholeAndBadFieldsKeepTheirDefaults) {
    enginetest::LogCapture log;
    const std::string dir = std::string(KNOT_TEST_ASSETS_DIR) + "/";
    const ColorSetting colors = ColorSetting::Load(dir + kColorSettingAsset);
    const ScrewShapeData shapes = ScrewShapeData::Load(dir + kScrewShapeDataAsset);
    // The streamed part is evaluated only when the expectation fails, and then the log has a first
    // line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GT(colors.Get(ColorType::Red, ColorReceiverType::Screw).r, 0.5f);
    for (int i = 0; i < kShapeCount; ++i) {
        // Three points are the fewest that can enclose an area.
        EXPECT_GE(shapes.GetScrewShape(static_cast<ScrewShape>(i)).points.size(), 3u);
        EXPECT_GE(shapes.GetSlotShape(static_cast<ScrewShape>(i)).points.size(), 3u);
    }
    EXPECT_TRUE(shapes.GetScrewShape(static_cast<ScrewShape>(9)).empty());

    // One bad and one good field in the same record: the bad one is logged by its path and keeps
    // the default, the good one is still read. Three numbers are enough for a colour and leave the
    // alpha at 1.
    const ColorSetting bad =
        ColorSetting::FromJsonText(R"({"red": {"panel": "#12", "screw": [1, 0, 0]}})", "t");
    EXPECT_TRUE(log.Contains("red.panel"));
    EXPECT_EQ(bad.red.screw, C(1, 0, 0, 1));
    EXPECT_EQ(bad.red.panel, ColorSetting::ColorData{}.panel);
}

// Pieces made in code, as blockers and box slots are: a renderer of its own with the receivers.
TEST_F(BoardPieces, LookSystemsHandlePiecesThatAppearLaterOnceAndOnlyAfterInjection) {
    Install();
    engine::GameObject* target = game->CreateObject("target");
    auto& color = target->AddComponent<ColorTargetProvider>(ColorTargetComponent{ColorType::Orange});
    auto& layer = target->AddComponent<LayerTargetProvider>(LayerTargetComponent{12});
    auto& shape = target->AddComponent<ShapeProvider>(ShapeComponent{ScrewShape::Triangle});
    auto make = [&](const char* name, int layerOffset) {
        engine::GameObject* o = engine::GameObject::Create(name, &target->transform());
        // Kept inactive until the renderer and its receivers are in place, so the piece becomes
        // active as a whole.
        o->SetActive(false);
        auto& r = o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<ColorReceiverProvider>(ColorReceiverComponent{&color, ColorReceiverType::Module});
        o->AddComponent<LayerReceiverProvider>(LayerReceiverComponent{&layer});
        o->AddComponent<RenderOrderAdjusterProvider>(RenderOrderAdjustComponent{layerOffset});
        o->AddComponent<ShapeReceiverProvider>(ShapeReceiverComponent{&shape});
        o->SetActive(true);
        return &r;
    };
    engine::SpriteRenderer* early = make("early", 5);
    Frames(2);
    EXPECT_EQ(early->color, installer->colors.orange.module) << "colour needs no level";
    EXPECT_EQ(early->sortingOrder, 0) << "sorting waits for the injected level";
    EXPECT_EQ(early->shape, engine::SpriteShape::Rect) << "heads wait for the injected level";

    // Puts the tag on by hand in place of a level load, which is the condition the sorting and
    // shape systems wait for.
    world->GetPool<LevelDataInjectedComponent>().Add(levelEntity);
    Frames(1);
    // Layer 12 gives the base 3000, and the piece's own offset adds 5.
    EXPECT_EQ(early->sortingOrder, 3005);
    EXPECT_EQ(early->points.size(), 3u);

    layer.Get().layer = 20; // a later piece on a layer outside 9..19
    engine::SpriteRenderer* late = make("late", 7);
    // A second run over the early piece would replace 42 with -1000 + 5 = -995, since its target's
    // layer has just changed too.
    early->sortingOrder = 42; // done once: not set again
    Frames(1);
    EXPECT_EQ(late->sortingOrder, -1000 + 7);
    EXPECT_EQ(late->color, installer->colors.orange.module);
    EXPECT_EQ(early->sortingOrder, 42);
}

// Checks both conditions in turn: two frames without an event inject nothing, and a second event
// after the first injection changes nothing.
TEST_F(BoardPieces, TheBoxListIsInjectedOnlyOnALevelLoadedEventAndOnlyOnce) {
    Install();
    engine::GameObject* o = game->CreateObject("LevelData");
    auto list = std::make_shared<SlotModuleList>(SlotModuleList{{ColorType::Red, 1, {ScrewShape::Star}}});
    o->AddComponent<LevelDataInjector>(LevelDataInjectComponent{list});
    Frames(2);
    auto& data = world->GetPool<LevelDataComponent>().Get(levelEntity);
    EXPECT_FALSE(data.slotModules);

    Ravi::Ecs::SendEvent(*world, LevelLoadedEvent{{}, 1});
    Frames(2);
    EXPECT_EQ(data.slotModules, list);

    auto other = std::make_shared<SlotModuleList>();
    // Swaps the source list, so a repeated injection would show as a different pointer.
    Get<LevelDataInjectComponent>(o).slotModules = other;
    Ravi::Ecs::SendEvent(*world, LevelLoadedEvent{{}, 1});
    Frames(2);
    EXPECT_EQ(data.slotModules, list) << "an injected level is left alone";
}

// The frame before the screw is made puts it after the systems' first run, so it has to be picked
// up by a later one.
TEST_F(BoardPieces, AScrewThatAppearsAfterTheStartIsArmedInItsFirstFrame) {
    Install();
    world->GetPool<LevelDataInjectedComponent>().Add(levelEntity);
    Frames(1);
    engine::GameObject* screw = game->CreateObject("late screw");
    screw->AddComponent<ScrewProvider>();
    Frames(1);
    EXPECT_TRUE(Has<ScrewSetComponent>(screw) && Has<ScrewedComponent>(screw) &&
                Has<ScrewColliderEnabledComponent>(screw));
}

// A request is consumed only when the body is in the opposite state, and otherwise stays on the
// entity. The test walks through show on shown, hide on shown, hide on hidden and show on hidden.
TEST_F(BoardPieces, HideAndShowWaitForTheBodyStateTheyFit) {
    Install();
    engine::GameObject* o = game->CreateObject("body");
    o->SetActive(false);
    auto* top = &engine::GameObject::Create("top", &o->transform())->AddComponent<engine::SpriteRenderer>();
    auto* shaft =
        &engine::GameObject::Create("shaft", &o->transform())->AddComponent<engine::SpriteRenderer>();
    ScrewBodyComponent body;
    body.top = top;
    body.shaft = shaft; // no pattern: a missing renderer is skipped
    o->AddComponent<ScrewBodyProvider>(body);
    o->SetActive(true);
    auto& show = world->GetPool<ShowComponent>();
    auto& hide = world->GetPool<HideComponent>();
    const ecs::Entity e = EntityOf(o);

    show.Add(e);
    Frames(1);
    EXPECT_TRUE(show.Has(e)) << "a show request on a shown body waits";
    EXPECT_TRUE(top->enabled());

    // Takes back the waiting show request, which would otherwise still be there once the body is
    // hidden.
    show.Remove(e);
    hide.Add(e);
    Frames(1);
    EXPECT_FALSE(top->enabled() || shaft->enabled());
    EXPECT_TRUE(Has<HiddenComponent>(o));
    EXPECT_FALSE(hide.Has(e));

    hide.Add(e);
    Frames(1);
    EXPECT_TRUE(hide.Has(e)) << "a hide request on a hidden body waits";

    // The hide request from the step before is still waiting when this one is added, yet the body
    // must end this frame shown.
    show.Add(e);
    Frames(1);
    EXPECT_TRUE(top->enabled() && shaft->enabled());
    EXPECT_FALSE(Has<HiddenComponent>(o) || show.Has(e));
}

// The head refers to the screw, which has both targets. The lost piece refers to the head, which
// has no colour target, so its reference must stay null and be reported.
TEST_F(BoardPieces, SceneFilesBindProviderReferencesAndADanglingOneIsLoggedNotFollowed) {
    // The document names its providers by type, so the types are registered before it is
    // instantiated.
    RegisterBoardProviders();
    Install();
    enginetest::LogCapture log;
    const auto doc = engine::Document::Parse(R"({"objects": [
      {"id": "screw", "name": "screw", "providers": [{"type": "ColorTargetProvider", "colorType": 5},
                                                      {"type": "LayerTargetProvider", "layer": 13}],
       "children": [
        {"id": "head", "name": "head", "components": [{"type": "SpriteRenderer"}],
         "providers": [{"type": "ColorReceiverProvider", "colorTargetProvider": {"ref": "screw"}, "receiverType": 2},
                       {"type": "LayerReceiverProvider", "layerTargetProvider": {"ref": "screw"}},
                       {"type": "RenderOrderAdjusterProvider", "orderOffset": 3}]},
        {"id": "lost", "name": "lost", "components": [{"type": "SpriteRenderer"}],
         "providers": [{"type": "ColorReceiverProvider", "colorTargetProvider": {"ref": "head"}}]}]}]})",
                                             "test-doc");
    ASSERT_TRUE(doc);
    doc->InstantiateInScene(*game);
    world->GetPool<LevelDataInjectedComponent>().Add(levelEntity);
    Frames(1);
    engine::GameObject* head = game->Find("screw/head");
    ASSERT_NE(head, nullptr);
    auto* r = head->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->color, installer->colors.red.screw);
    // Layer 13 gives the base 4000, and the order offset in the document adds 3.
    EXPECT_EQ(r->sortingOrder, 4003);
    EXPECT_TRUE(log.Contains("has no such component"));
    engine::GameObject* lost = game->Find("screw/lost");
    EXPECT_FALSE(Get<ColorReceiverComponent>(lost).colorTargetProvider);
    EXPECT_TRUE(log.Contains("has no target"));
    EXPECT_TRUE(Has<ColorSetComponent>(lost)) << "handled once, not retried every frame";
}

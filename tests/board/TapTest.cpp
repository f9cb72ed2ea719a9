#include "support/BoardTestSupport.h"

#include "board/chain/ChainComponents.h"
#include "board/hammer/HammerComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "board/tap/TapSystems.h"
#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/scene/SceneComponents.h"
#include "engine/SceneFile.h"
#include "engine/UiComponents.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace board;
using common::HapticPreset;
using Game::ManagerSystem::HapticComponent;

namespace {

// All on one base panel (object layer 10): a is under the lid (12) pinned by c; l has h (12)
// 0.4 beside it, and h lies 0.45 from the edge of the shade (13) pinned by k.
constexpr const char* kCoverLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 6}],
  "holdingSlots": [{"position": [-1, 6]}, {"position": [1, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
     "shape": {"type": "rect", "size": [9, 6]}, "screws": ["a", "b", "l"]},
    {"id": "lid", "color": "Red", "layer": 12, "position": [-3, -3.7],
     "shape": {"type": "rect", "size": [2, 2]}, "screws": ["c"]},
    {"id": "shade", "color": "Blue", "layer": 13, "position": [1.35, -3],
     "shape": {"type": "rect", "size": [1, 1.5]}, "screws": ["k"]}],
  "screws": [
    {"id": "a", "color": "Green", "position": [-3, -5]},
    {"id": "b", "color": "Green", "position": [3, -5]},
    {"id": "l", "color": "Green", "position": [0, -3]},
    {"id": "c", "color": "Green", "position": [-3, -3.7]},
    {"id": "h", "color": "Green", "layer": 12, "position": [0.4, -3]},
    {"id": "k", "color": "Green", "position": [1.35, -3]}]
})";

const std::vector<std::string> kTapSystems = {"InputSystem", "LevelDataInjectSystem", "ScrewInitSystem",
                                              "ScrewClickAndSelectSystem", "NewSlotControlSystem"};

class TapOnBoard : public boardtest::BoardTest {
protected:
    // The screws that carry T, by id.
    template <class T> std::vector<std::string> ScrewsWith() {
        std::vector<std::string> out;
        for (const char* id : {"a", "b", "l", "c", "h", "k"})
            if (Has<T>(Screw(id))) out.push_back(id);
        return out;
    }
};

struct TapCase {
    const char* name;
    engine::Vec2 at;
    std::optional<std::string> chosen; // unset: nothing clicked
    bool refused = false;
    float snapDistance = 2;
};

} // namespace

TEST_F(TapOnBoard, ChoosesTheTopFreeScrewOrRefuses) {
    const TapCase cases[] = {
        {"a screw under a panel above", {-3, -5}, {}, true},
        {"the screw pinning the top panel", {-3, -3.7f}, "c"},
        {"a screw on the highest layer under it", {3, -5}, "b"},
        {"the higher neighbour of the snapped screw is covered", {0, -3}, {}, true},
        {"a tap on the covered higher screw itself", {0.4f, -3}, {}, true},
        {"a tap snaps to the screw in reach", {3, -6.2f}, "b"},
        {"out of snap reach the touch point's cast still finds a screw", {3, -5.6f}, "b", false, 0.2f},
        {"a tap away from every screw", {0, 3}, {}},
    };
    Install(kTapSystems);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TapCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string name = "Cover_" + std::to_string(i);
        ASSERT_NE(Load(kCoverLevel, name), nullptr);
        Frames(2);
        settings.maxScrewSelectionDistance = c.snapDistance;
        Tap(c.at);

        const auto clicked = ScrewsWith<Game::ManagerSystem::ClickedComponent>();
        EXPECT_EQ(clicked, c.chosen ? std::vector<std::string>{*c.chosen} : std::vector<std::string>{});
        EXPECT_EQ(ScrewsWith<SelectedComponent>(), clicked);
        EXPECT_EQ(ScrewsWith<NewSlotFoundComponent>(), clicked);
        EXPECT_EQ(Count<SlotOccupiedComponent>(), c.chosen ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(Haptics(), std::vector{common::HapticPreset::HeavyImpact});
            EXPECT_EQ(Sounds(), std::vector{common::AudioType::ScrewClickedFail});
        } else {
            EXPECT_EQ(Haptics(), c.chosen ? std::vector{common::HapticPreset::LightImpact}
                                          : std::vector<common::HapticPreset>{});
            EXPECT_TRUE(Sounds().empty());
        }

        settings.maxScrewSelectionDistance = 2;
        ClearRequests();
        engine::SceneManager::UnloadSceneAsync(name);
        Frames(2);
    }
}

TEST_F(TapOnBoard, IsIgnoredOverTheUiAndWhileTheHammerIsArmed) {
    Install(kTapSystems);
    ASSERT_NE(Load(kCoverLevel), nullptr);
    Frames(2);
    world->GetPool<HammerReadyComponent>().Add(world->CreateEntity());
    Tap({3, -5});
    EXPECT_TRUE(ScrewsWith<Game::ManagerSystem::ClickedComponent>().empty());
    EXPECT_TRUE(Haptics().empty());

    Ravi::Ecs::Query<HammerReadyComponent>(*world).RemoveAllEntities();
    // A button over the screw takes the touch: it is clicked and the board sees nothing.
    engine::Document::Parse(
        R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
        "children": [{"name": "Cover", "rect": {"sizeDelta": [540, 960]},
                      "components": [{"type": "Image"}, {"type": "Button"}]}]}]})",
        "ui.json")
        ->InstantiateInScene(*game);
    int clicks = 0;
    game->Find("Canvas/Cover")->GetComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Tap({3, -5});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ScrewsWith<Game::ManagerSystem::ClickedComponent>().empty());
    EXPECT_TRUE(Haptics().empty());

    // A group that lets the pointer through leaves the touch to the board.
    game->Find("Canvas")->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Tap({3, -5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ScrewsWith<Game::ManagerSystem::ClickedComponent>(), std::vector<std::string>{"b"});
}

TEST_F(TapOnBoard, AClickedScrewThatMayNotMoveIsNotSelected) {
    struct Case {
        const char* name;
        void (*mark)(ecs::World&, ecs::Entity);
        bool untouchableWaiting;
        bool selected;
    };
    const Case cases[] = {
        {"iced", [](ecs::World& w, ecs::Entity e) { w.GetPool<IceComponent>().Add(e); }, true, false},
        {"chained", [](ecs::World& w, ecs::Entity e) { w.GetPool<SlaveComponent>().Add(e); }, true, false},
        {"behind a shutter",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<ShutterBlockedComponent>().Add(e); }, true, false},
        {"locked", [](ecs::World& w, ecs::Entity e) { w.GetPool<ScrewLockComponent>().Add(e); }, true, false},
        {"turning", [](ecs::World& w, ecs::Entity e) { w.GetPool<ScrewUpDownComponent>().Add(e); }, true,
         false},
        {"in a box", [](ecs::World& w, ecs::Entity e) { w.GetPool<PlacedOnColorSlotComponent>().Add(e); },
         true, false},
        {"waiting, untouchable",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<PlacedOnGemericSlotComponent>().Add(e); }, true, false},
        {"waiting, touchable",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<PlacedOnGemericSlotComponent>().Add(e); }, false, true},
    };
    Install({"InputSystem", "LevelDataInjectSystem", "ScrewInitSystem", "ScrewClickAndSelectSystem",
             "ScrewSelectionClearSystem", "ClickedClearSystem"});
    // Seen right after the tap's system, before the frame's clear systems run.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string name = "Marked_" + std::to_string(i);
        ASSERT_NE(Load(kCoverLevel, name), nullptr);
        Frames(2);
        settings.onGenericSlotsUntouchable = c.untouchableWaiting;
        c.mark(*world, EntityOf(Screw("b")));
        bool clicked = false, selected = false;
        auto& selectedPool = world->GetPool<SelectedComponent>();
        auto& clickedPool = world->GetPool<Game::ManagerSystem::ClickedComponent>();
        const ecs::Entity b = EntityOf(Screw("b"));
        // The clear systems run last in the group; peek from the tap system's commit.
        engine->PushEvent(
            {engine::PlatformEvent::Kind::PointerDown, camera->WorldToScreenPoint({3, -5, 0}), 0});
        engine->PushEvent(
            {engine::PlatformEvent::Kind::PointerUp, camera->WorldToScreenPoint({3, -5, 0}), 0});
        installer->afterSystem = [&](const std::string& system) {
            if (system != "ScrewClickAndSelectSystem") return;
            clicked = clickedPool.Has(b);
            selected = selectedPool.Has(b);
        };
        engine->StepFrame();
        installer->afterSystem = nullptr;
        EXPECT_TRUE(clicked);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(Haptics(), std::vector{common::HapticPreset::LightImpact});
        EXPECT_FALSE(selectedPool.Has(b) || clickedPool.Has(b)); // gone by the end of the frame

        settings.onGenericSlotsUntouchable = true;
        Ravi::Ecs::Query<HapticComponent>(*world).RemoveAllEntities();
        engine::SceneManager::UnloadSceneAsync(name);
        Frames(2);
    }
}

TEST_F(TapOnBoard, CoverRequestsAreAnsweredOnceAndKeptUntilTheNextRun) {
    Install({"LevelDataInjectSystem", "ScrewInitSystem", "BlockCheckSystem"});
    ASSERT_NE(Load(kCoverLevel), nullptr);
    Frames(2);
    for (const char* id : {"a", "b", "h", "k"})
        world->GetPool<BlockCheckComponent>().Add(EntityOf(Screw(id)));
    Frames(1);
    EXPECT_EQ(ScrewsWith<BlockedComponent>(), (std::vector<std::string>{"a", "h"}));
    EXPECT_EQ(ScrewsWith<UnblockedComponent>(), (std::vector<std::string>{"b", "k"}));
    EXPECT_TRUE(ScrewsWith<BlockCheckComponent>().empty());

    // The lid gone, a is asked again: its answer changes; the others' answers are dropped.
    Panel("lid")->SetActive(false);
    world->GetPool<BlockCheckComponent>().Add(EntityOf(Screw("a")));
    Frames(1);
    EXPECT_TRUE(ScrewsWith<BlockedComponent>().empty());
    EXPECT_EQ(ScrewsWith<UnblockedComponent>(), std::vector<std::string>{"a"});
}

// A plate pinned at both ends over a base: without its right screw it swings down about the left
// one, over t, which lay uncovered below it.
constexpr const char* kSwingLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 6}],
  "holdingSlots": [{"position": [-1, 6]}, {"position": [1, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
     "shape": {"type": "rect", "size": [9, 6]}, "screws": ["a", "b", "t"]},
    {"id": "lid", "color": "Red", "layer": 12, "position": [3, -5],
     "shape": {"type": "rect", "size": [2.4, 2.4]}, "screws": ["c"]},
    {"id": "arm", "color": "Blue", "layer": 13, "position": [-1, -2],
     "shape": {"type": "rect", "size": [4, 1.2]}, "screws": ["p1", "p2"]}],
  "screws": [
    {"id": "a", "color": "Green", "position": [-4, -6.5]},
    {"id": "b", "color": "Green", "position": [3.7, -5.7]},
    {"id": "t", "color": "Green", "position": [-2.6, -4]},
    {"id": "c", "color": "Green", "position": [3, -5]},
    {"id": "p1", "color": "Green", "position": [-2.6, -2]},
    {"id": "p2", "color": "Green", "position": [0.6, -2]}]
})";

// Every frame every screw is asked, as the stuck-board check asks at rest; each answer must be
// what a fresh cast at that moment finds, while the board rests and while the arm swings.
TEST_F(TapOnBoard, KeptCoverAnswersMatchAFreshCastInEveryFrame) {
    Install({"LevelDataInjectSystem", "ScrewInitSystem", "BlockCheckSystem"});
    ASSERT_NE(Load(kSwingLevel), nullptr);
    const std::vector<std::string> ids = {"a", "b", "t", "c", "p1", "p2"};
    std::map<std::string, std::vector<bool>> answers; // frame by frame
    int mismatches = 0;
    installer->afterSystem = [&](const std::string& system) {
        if (system == "ScrewInitSystem") {
            for (const auto& id : ids)
                if (Screw(id)->activeInHierarchy())
                    world->GetPool<BlockCheckComponent>().Add(EntityOf(Screw(id)));
            return;
        }
        if (system != "BlockCheckSystem") return;
        for (const auto& id : ids) {
            engine::GameObject* s = Screw(id);
            if (!s->activeInHierarchy()) continue;
            const bool blocked = Has<BlockedComponent>(s);
            EXPECT_NE(blocked, Has<UnblockedComponent>(s)) << id << " has one answer";
            const bool fresh =
                IsCoveredAt(s->transform().position().xy(), s->layer(), settings.spherecastRadius);
            if (blocked != fresh) ++mismatches;
            answers[id].push_back(blocked);
        }
    };
    Frames(60); // at rest
    Screw("p2")->SetActive(false);
    Frames(240); // the arm swings to and fro over t
    installer->afterSystem = nullptr;
    EXPECT_EQ(mismatches, 0);

    struct Case {
        const char* screw;
        bool first, some, all; // covered in the first frame, in some frame, in every frame
    };
    const Case cases[] = {
        {"a", false, false, false}, // beyond the arm's reach
        {"b", true, true, true},    // under the lid all along
        {"t", false, true, false},  // the arm swings over it
        {"c", false, false, false}, // the lid's own screw, on the lid's layer
        {"p1", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screw);
        const auto& a = answers[c.screw];
        ASSERT_EQ(a.size(), 300u);
        EXPECT_EQ(a.front(), c.first);
        EXPECT_EQ(std::find(a.begin(), a.end(), true) != a.end(), c.some);
        EXPECT_EQ(std::find(a.begin(), a.end(), false) == a.end(), c.all);
    }
}

// Kept answers go by where the world changed: a screw moved by code in under a cover or out from
// under it, or the cover switched off, is seen in the same frame; a change far off leaves them.
TEST_F(TapOnBoard, KeptCoverAnswersFollowWhatCodeChanges) {
    Install({"LevelDataInjectSystem", "ScrewInitSystem", "BlockCheckSystem"});
    ASSERT_NE(Load(kSwingLevel), nullptr);
    Frames(60); // at rest
    struct Step {
        const char* name;
        const char* screw; // moved to `to`; none: the lid is switched off
        engine::Vec2 to;
        bool bCovered, tCovered;
    };
    const Step steps[] = {
        {"a screw far off moved", "a", {-4, -7}, true, false},
        {"t moved under the arm", "t", {-1, -2}, true, true},
        {"t moved back", "t", {-2.6f, -4}, true, false},
        {"the lid switched off", nullptr, {}, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.screw)
            Screw(s.screw)->transform().SetPosition({s.to, 0});
        else
            Panel("lid")->SetActive(false);
        for (const char* id : {"b", "t"})
            world->GetPool<BlockCheckComponent>().Add(EntityOf(Screw(id)));
        Frames(1);
        EXPECT_EQ(Has<BlockedComponent>(Screw("b")), s.bCovered);
        EXPECT_EQ(Has<BlockedComponent>(Screw("t")), s.tCovered);
    }
}

/*
 * Runs the screw motion systems alone, without slot search or tap handling, and checks a screw's
 * way frame by frame: out of its hole, over to the slot, in again. The tests put the components
 * those parts would leave (selection, reservation, occupied slot) on the entities by hand, step
 * the engine a counted number of frames and read back components and transforms. With linear
 * curves and a frame of 1/60 s, each expected pose is the share of steps done. Tests that run a
 * table of cases call Restart and then Install, in that order, so no case sees the world of the
 * one before.
 */
#include "engine/EngineTestSupport.h"

#include "board/levelfile/LevelBuilder.h"
#include "board/look/SortingLayers.h"
#include "board/motion/ScrewMotionSystems.h"
#include "board/panels/PanelSystems.h"
#include "board/pieces/BoardProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "common/scene/SmallSystems.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace board;

namespace {

constexpr float kFrame = 1.f / 60.f; // the headless engine's frame time

// Each key is time, value and the two slopes, so the value equals the time from 0 to 1 and half
// the duration means half the motion.
engine::AnimationCurve Linear() {
    return engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

// The motion systems in their mechanics-group order, with the frame systems they hand work to.
class MotionInstaller final : public Ravi::Ecs::BaseInstaller {
public:
    // Injected by address, so it has to live as long as the systems do; Install writes its
    // durations and curves into this same object.
    Setting setting;

protected:
    void InjectInit() override { AddInjection(&setting); }
    // The order decides what fits into one frame. Preparing comes before unscrewing, so a tapped
    // screw makes its first step in the tap's frame; moving comes after unscrewing, so the flight
    // starts in the frame the screw is out, but a screw that arrives takes its first step inwards
    // one frame later. Panels are marked before DestroySystem runs, so they go in the same frame.
    void SystemsInit() override {
        auto g = World()->CreateSystemsGroup();
        g->Add<ScrewDisplacementPrepareSystem>();
        g->Add<ScrewUnscrewSystem>();
        g->Add<ScrewRearrangementSystem>();
        g->Add<ScrewMoveSystem>();
        g->Add<ScerwLayerIncreaseSystem>();
        g->Add<SelectedSuccessCheckSystem>();
        g->Add<PanelDestroySystem>();
        g->Add<Game::ManagerSystem::ParentChangeSystem>();
        g->Add<ScrewColliderSystem>();
        g->Add<Game::ManagerSystem::DestroySystem>();
        World()->AddSystemsGroup(1, std::move(g));
    }
};

constexpr const char* kLevel = R"({
  "format": 1,
  "boxes": [{"color": "Green", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [{"id": "p", "color": "Yellow", "layer": 10, "position": [0, -1],
              "shape": {"type": "rect", "size": [4, 2]}, "screws": ["a", "b"]}],
  "screws": [{"id": "a", "color": "Green", "position": [-1, -1]},
             {"id": "b", "color": "Green", "position": [1, -1]}]
})";

class ScrewMotion : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_{"motion"};
    const std::filesystem::path& assets_ = env_.assets();

    // The file stays in place for the whole test, so after a Restart the level can be loaded again
    // without writing it anew.
    void SetUp() override { std::ofstream(assets_ / "levels" / "Motion.json") << kLevel; }
    void TearDown() override { engine.reset(); }

    // Linear curves, so every pose and position in between is easy to tell.
    void Install(float unscrewDuration = 0.1f, float moveDuration = 0.2f) {
        auto* installer = &game->CreateObject("Installer")->AddComponent<MotionInstaller>();
        Setting& s = installer->setting;
        s.screwUnscrewDuration = unscrewDuration;
        s.screwMoveDuration = moveDuration;
        s.screwUnscrewCurve = Linear();
        s.screwMoveCurve = Linear();
        // 0.5 s, or 30 frames: the refused-hop test checks halfway at 15 and the end at 30.
        s.ropeFailMoveDuration = 0.5f;
        world = installer->World();
        level = LoadLevelIntoScene("Motion", s);
        ASSERT_NE(level, nullptr);
        // A bare slot stands in for a box, so no box has to slide in before a screw can fly.
        colorSlot = game->CreateObject("ColorSlot");
        colorSlot->transform().SetPosition({3, 8, 0});
        colorSlot->AddComponent<ColorSlotProvider>();
        for (const char* id : {"a", "b"}) {
            engine::GameObject* screw = Screw(id);
            ASSERT_TRUE(Get<ScrewComponent>(screw).collider) << id;
            // In the board, as the level start leaves every screw.
            world->GetPool<ScrewedComponent>().Add(E(screw));
            world->GetPool<ScrewColliderEnabledComponent>().Add(E(screw));
        }
    }

    // A fresh engine and world for the next case of a table.
    void Restart() {
        // The old engine goes first, then the static injection and world registries are emptied,
        // and only then is a new engine built. Until Install runs, world, level and colorSlot
        // still point at what was just destroyed.
        engine.reset();
        Ravi::Ecs::RaviInject::Clear();
        Ravi::Ecs::EventHubWorldMapping::ClearWorldMapping();
        engine = enginetest::MakeEngine();
        game = engine::SceneManager::CreateScene("Game");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    engine::GameObject* Screw(const std::string& id) { return level->Find("Level/Screws/" + id); }
    // Children are taken by index; the level has two holding slots, so i is 0 or 1.
    engine::GameObject* HoldingSlot(int i) {
        return &level->Find("Level/HoldingSlots")->transform().GetChild(i)->gameObject();
    }
    ecs::Entity E(engine::GameObject* o) { return Ravi::Ecs::EntityProvider::Of(*o).entity(); }
    template <class T> bool Has(engine::GameObject* o) { return world->GetPool<T>().Has(E(o)); }
    template <class T> T& Get(engine::GameObject* o) { return world->GetPool<T>().Get(E(o)); }
    template <class T> int Count() { return Ravi::Ecs::Query<T>(*world).GetLengthSlow(); }

    // What the slot search leaves on a screw and its slot.
    void Reserve(engine::GameObject* screw, engine::GameObject* slot, bool generic) {
        world->GetPool<NewSlotFoundComponent>().Set(E(screw), {E(slot), &slot->transform(), generic});
        world->GetPool<SlotOccupiedComponent>().Add(E(slot));
    }
    // A tap on the screw in the coming frame; the selection lives for that frame only.
    void TapAndFrame(engine::GameObject* screw, engine::GameObject* slot, bool generic = false) {
        world->GetPool<SelectedComponent>().Add(E(screw));
        Reserve(screw, slot, generic);
        Frames(1);
        world->GetPool<SelectedComponent>().Remove(E(screw));
    }
    ScrewBodyComponent& Body(engine::GameObject* screw) {
        return Get<ScrewComponent>(screw).bodyProvider->Get();
    }
    bool ColliderOn(engine::GameObject* screw) {
        return static_cast<engine::Behaviour*>(Get<ScrewComponent>(screw).collider.Get())->enabled();
    }
    // True in each stage between two resting places. The placement component is left out on
    // purpose of the check, because it stays on the screw after it has settled.
    bool InMotion(engine::GameObject* screw) {
        return Has<ScrewUpDownComponent>(screw) || Has<GoToSlotComponent>(screw) ||
               Has<ScrewMoveComponent>(screw) || Has<UnscrewedComponent>(screw);
    }

    // Members are initialised in the order they are declared, so the engine exists before
    // CreateScene is called for game.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* game = engine::SceneManager::CreateScene("Game");
    ecs::World* world = nullptr;
    engine::Scene* level = nullptr;
    engine::GameObject* colorSlot = nullptr;
};

// Compares x and y; a difference in z goes unnoticed.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

} // namespace

// Traces one screw through 23 frames: the tap's frame is the first, the screw is fully out in
// frame 6, arrives in frame 17 and is screwed in by frame 23.
TEST_F(ScrewMotion, ATappedScrewTurnsOutFliesAndTurnsIntoItsSlotAfterTheDurations) {
    Install(0.1f, 0.2f);
    engine::GameObject* a = Screw("a");
    const engine::Vec3 start = a->transform().position();
    ScrewBodyComponent& body = Body(a);
    EXPECT_NEAR(body.shaftTransform->localScale().y, 0.15f, 1e-6f) << "a level starts in the screwed-in pose";

    TapAndFrame(a, colorSlot);
    // The move starts in the selection frame.
    EXPECT_FALSE(Has<NewSlotFoundComponent>(a));
    EXPECT_FALSE(Has<ScrewedComponent>(a));
    EXPECT_EQ(Get<PlacedOnColorSlotComponent>(a).occupiedSlot, E(colorSlot));
    EXPECT_EQ(Get<GoToSlotComponent>(a).targetSlotEntity, E(colorSlot));
    EXPECT_EQ(Get<ScrewUpDownComponent>(a).screwDirection, 1);
    // One step is already done, because the unscrew system runs after the one that prepares the
    // move.
    EXPECT_NEAR(Get<ScrewUpDownComponent>(a).time, kFrame, 1e-6f);
    EXPECT_TRUE(Has<SlotOccupiedComponent>(colorSlot));
    EXPECT_EQ(Count<common::AudioTriggerComponent>(), 1);
    EXPECT_EQ(Count<SelectedMovedComponent>(), 1);
    EXPECT_TRUE(Has<MovedTopLayer>(a));
    for (auto* r : {body.top.Get(), body.shaft.Get(), body.pattern.Get()})
        EXPECT_EQ(r->sortingLayer, SortingLayers::Unscrewed);
    EXPECT_TRUE(ColliderOn(a)) << "still in its hole";

    // Three of six steps, 0.05 s of 0.1 s. The shaft grows from 0.15 to 1, so halfway it is (0.15
    // + 1) / 2 = 0.575.
    Frames(2); // halfway out
    ExpectNear(body.bodyTransform->localPosition(), {0, 0.4f, 0});
    EXPECT_NEAR(body.patternTransform->localRotation(), 360, 1e-2f);
    EXPECT_NEAR(body.shaftTransform->localScale().y, 0.575f, 1e-4f);
    EXPECT_EQ(Count<SelectedMovedComponent>(), 0) << "a mark lives until the next frame's check";

    // Five steps are 0.083 s, just short of the duration, which pins the end of the turn to the
    // sixth step and no earlier.
    Frames(2);
    EXPECT_FALSE(Has<UnscrewedComponent>(a));
    Frames(1); // 0.1 s: fully out; the flight starts in the same frame
    EXPECT_TRUE(Has<UnscrewedComponent>(a));
    EXPECT_FALSE(ColliderOn(a)) << "out of the board";
    EXPECT_EQ(a->transform().parent(), &colorSlot->transform());
    ASSERT_TRUE(Has<ScrewMoveComponent>(a));
    const engine::Vec3 target = colorSlot->transform().position();
    // The flight made its first step in the frame it started, so five more make six of twelve.
    Frames(5); // half of the 0.2 s flight
    ExpectNear(a->transform().position(), start + (target - start) * 0.5f);
    EXPECT_FALSE(ColliderOn(a));
    // Eleven steps of twelve: the last frame before the arrival.
    Frames(5);
    EXPECT_TRUE(Has<ScrewMoveComponent>(a));
    Frames(1); // arrived; starts turning in from the fully-out pose
    // Exact, unlike the check in mid-flight: the arrival has to put the screw on the slot itself,
    // with no rounding left over from the steps.
    EXPECT_EQ(a->transform().position(), target);
    EXPECT_EQ(Get<ScrewUpDownComponent>(a).screwDirection, -1);
    EXPECT_TRUE(ColliderOn(a)) << "on again as it turns in";
    EXPECT_FALSE(Has<MovedTopLayer>(a));
    for (auto* r : {body.top.Get(), body.shaft.Get(), body.pattern.Get()})
        EXPECT_EQ(r->sortingLayer, SortingLayers::Default);

    // The arrival frame made no step inwards, so turning in takes six whole frames from here: five
    // are too few and the sixth ends it.
    Frames(5);
    EXPECT_FALSE(Has<ScrewedComponent>(a));
    Frames(1); // 0.1 s in
    EXPECT_TRUE(Has<ScrewedComponent>(a));
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(a));
    EXPECT_FALSE(InMotion(a));
    ExpectNear(body.bodyTransform->localPosition(), {0, 0, 0});
    EXPECT_NEAR(body.shaftTransform->localScale().y, 0.15f, 1e-4f);
    EXPECT_TRUE(ColliderOn(a));
    EXPECT_TRUE(Has<ScrewColliderEnabledComponent>(a));
}

// A zero or negative duration must neither stall a motion nor divide its way into a bad pose; the
// step that would start it also ends it.
TEST_F(ScrewMotion, MotionsWithoutAPositiveDurationCompleteInTheirFirstStep) {
    struct Case {
        float unscrew, move;
        int framesToScrewedIn; // the turn-out and the flight start share a frame
    };
    // With six steps per turn and twelve per flight, the second case is out in frame 1, arrives in
    // frame 12 and is in by frame 13. The third is out and across in frame 6 and needs six more,
    // 12. With both at zero, the out and over fit in frame 1 and the way in takes frame 2.
    const Case cases[] = {{0.1f, 0.2f, 23}, {0, 0.2f, 13}, {0.1f, 0, 12}, {0, 0, 2}, {-1, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unscrew " + std::to_string(c.unscrew) + " move " + std::to_string(c.move));
        Restart();
        Install(c.unscrew, c.move);
        engine::GameObject* a = Screw("a");
        TapAndFrame(a, colorSlot);
        // TapAndFrame has used one frame, so this stops one frame short of the expected count and
        // the next Frames(1) reaches it. For a count of 2 it runs none.
        Frames(c.framesToScrewedIn - 2);
        EXPECT_FALSE(Has<ScrewedComponent>(a));
        Frames(1);
        EXPECT_TRUE(Has<ScrewedComponent>(a));
        EXPECT_FALSE(InMotion(a));
        EXPECT_EQ(a->transform().position(), colorSlot->transform().position());
    }
}

TEST_F(ScrewMotion, AWaitingScrewFreesItsHoldingSlotInTheFrameItsMoveStarts) {
    struct Case {
        const char* state;
        bool midTurnIn; // reserved again while still turning into the holding slot
    };
    for (const Case c : {Case{"screwed in", false}, Case{"turning in", true}}) {
        SCOPED_TRACE(c.state);
        Restart();
        Install();
        engine::GameObject* a = Screw("a");
        engine::GameObject* holding = HoldingSlot(0);
        // Sets up by hand what an earlier move would have left: the screw knows its holding slot,
        // and the slot is marked as taken. The new move has to undo both.
        world->GetPool<PlacedOnGemericSlotComponent>().Set(E(a), {E(holding)});
        world->GetPool<SlotOccupiedComponent>().Add(E(holding));
        if (c.midTurnIn) {
            world->GetPool<ScrewedComponent>().Remove(E(a));
            // Halfway through a turn inwards. The time of 0.05 must not carry over: the checks
            // below expect the new turn outwards to stand at one frame, not at 0.05 plus one.
            world->GetPool<ScrewUpDownComponent>().Set(E(a), {0.05f, -1});
        }
        // Reserves without selecting the screw, so this also shows that a reservation alone is
        // enough to start the move.
        Reserve(a, colorSlot, false);
        Frames(1);
        EXPECT_FALSE(Has<SlotOccupiedComponent>(holding));
        EXPECT_FALSE(Has<PlacedOnGemericSlotComponent>(a));
        EXPECT_EQ(Get<PlacedOnColorSlotComponent>(a).occupiedSlot, E(colorSlot));
        EXPECT_EQ(Get<ScrewUpDownComponent>(a).screwDirection, 1);
        EXPECT_NEAR(Get<ScrewUpDownComponent>(a).time, kFrame, 1e-6f)
            << "turns out from the start of the curve";
        EXPECT_EQ(Count<common::AudioTriggerComponent>(), 0) << "no sound for a screw leaving a holding slot";
        EXPECT_EQ(Count<SelectedMovedComponent>(), 0) << "not a move of the player";
    }
}

// Being connectable holds a screw back until either UnblockedComponent or
// ConnectablePullingComponent is on it. The cases cover both ways out, the wait without either,
// and a plain screw that needs neither.
TEST_F(ScrewMotion, RopeScrewsLeaveOnlyWhenTheirPartnerIsFreeOrWhenDragged) {
    struct Case {
        const char* name;
        bool connectable, unblocked, pulling;
        bool starts, sound, mark;
    };
    const Case cases[] = {
        {"plain screw", false, false, false, true, true, true},
        {"rope screw, partner free", true, true, false, true, true, true},
        {"rope screw dragged along", true, false, true, true, false, false},
        {"rope screw waiting for its answer", true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Install();
        engine::GameObject* a = Screw("a");
        if (c.connectable) world->GetPool<ConnectableComponent>().Add(E(a));
        if (c.unblocked) world->GetPool<UnblockedComponent>().Add(E(a));
        if (c.pulling) world->GetPool<ConnectablePullingComponent>().Add(E(a));
        // The screw is selected in each case, the dragged one too, so the missing sound and mark
        // there come from the pulling component and not from a missing selection.
        TapAndFrame(a, HoldingSlot(1), true);
        EXPECT_EQ(Has<GoToSlotComponent>(a), c.starts);
        // The reservation has to survive the wait, or there would be no target left once the
        // answer about the partner comes.
        EXPECT_EQ(Has<NewSlotFoundComponent>(a), !c.starts) << "a waiting rope screw keeps its reservation";
        EXPECT_EQ(Has<PlacedOnGemericSlotComponent>(a), c.starts);
        EXPECT_EQ(Count<common::AudioTriggerComponent>(), c.sound ? 1 : 0);
        EXPECT_EQ(Count<SelectedMovedComponent>(), c.mark ? 1 : 0);
    }
}

TEST_F(ScrewMotion, ARefusedRopeHopEndsWithTheBodyExactlyBackOnTheDefaultLayer) {
    Install();
    engine::GameObject* a = Screw("a");
    ScrewBodyComponent& body = Body(a);
    engine::Transform& bodyObject = Get<ScrewComponent>(a).bodyProvider->transform();
    const engine::Vec3 start = bodyObject.position();
    // Raised by hand, since the hop is started directly here; the end of the hop has to bring both
    // renderers back down.
    body.top->sortingLayer = body.pattern->sortingLayer = SortingLayers::Unscrewed;
    // Holds the top of the hop, the place to return to, the curve and the time so far. The linear
    // curve ends at 1, which is the top, so landing on start after 30 frames shows that the end
    // uses the stored place and not the curve's last value.
    world->GetPool<ScrewCurvedMoveComponent>().Set(E(a), {start + engine::Vec3{0, 2, 0}, start, Linear(), 0});
    // 15 of 30 frames give a curve value of 0.5, and half of the 2 units up is 1.
    Frames(15);
    ExpectNear(bodyObject.position(), start + engine::Vec3{0, 1, 0});
    Frames(15);
    EXPECT_FALSE(Has<ScrewCurvedMoveComponent>(a));
    EXPECT_EQ(bodyObject.position(), start);
    EXPECT_EQ(body.top->sortingLayer, SortingLayers::Default);
    EXPECT_EQ(body.pattern->sortingLayer, SortingLayers::Default);
    EXPECT_TRUE(Has<ScrewedComponent>(a)) << "the screw itself never left";
}

TEST_F(ScrewMotion, APanelBelowTheFloorLineIsRemovedInTheSameFrame) {
    Install();
    struct Case {
        float y;
        bool removed;
    };
    // Handles, not raw pointers: a handle reads as null once its object has been destroyed, which
    // is how the removal is seen below.
    std::vector<std::pair<engine::Handle<engine::GameObject>, Case>> panels;
    // The line itself still counts as inside: -30 stays and -30.1 goes.
    for (const Case c : {Case{-29.9f, false}, Case{-30, false}, Case{-30.1f, true}, Case{-500, true}}) {
        engine::GameObject* p = game->CreateObject("panel " + std::to_string(c.y));
        p->transform().SetPosition({0, c.y, 0});
        p->AddComponent<PanelProvider>();
        panels.push_back({p, c});
    }
    Frames(1);
    for (const auto& [panel, c] : panels) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(panel.Get() == nullptr, c.removed);
    }
    EXPECT_NE(level->Find("Level/Panels/p"), nullptr) << "the level's own panel rests above the line";
}

TEST_F(ScrewMotion, APanelHangsOnItsLastScrewAndFallsOutOfTheWorldOnceThatOneIsOut) {
    Install();
    engine::Handle<engine::GameObject> panel = level->Find("Level/Panels/p");
    engine::GameObject* a = Screw("a");
    engine::GameObject* b = Screw("b");
    TapAndFrame(a, HoldingSlot(0), true);
    // Well beyond the 22 frames a still needs to settle, so the panel has had time to fall if a
    // alone had been holding it.
    Frames(60);
    ASSERT_TRUE(panel);
    EXPECT_GT(panel->transform().position().y, -30) << "still pinned by b";
    TapAndFrame(b, HoldingSlot(1), true);
    // Stops as soon as the handle turns null; 600 frames, ten seconds, are the limit that keeps a
    // panel that never falls from hanging the test.
    for (int i = 0; i < 600 && panel; ++i)
        Frames(1);
    EXPECT_FALSE(panel) << "fell below the floor line and was removed";
    EXPECT_TRUE(Has<ScrewedComponent>(a) && Has<ScrewedComponent>(b));
    // The screw was moved under its slot when it came out, so the panel's removal does not take it
    // along.
    EXPECT_EQ(a->transform().parent(), &HoldingSlot(0)->transform());
}

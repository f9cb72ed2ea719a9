/*
 * Plays a small board through the full mechanics systems and checks what ties two roped screws
 * together: one rope built per pair, a tap that drags the partner along, a pull that is refused,
 * and the two-point link of a colour-swap pair. The fixture loads the level and waits until the
 * box takes screws; each test then taps, runs a counted number of frames and reads components,
 * sounds and haptics. Both ends reach the same rope through ConnectableComponent, which goes once
 * both screws are in, so a test that looks at the break has to fetch the rope before that.
 */
#include "support/BoardTestSupport.h"

#include "board/chain/ChainComponents.h"
#include "board/colorswap/ColorSwapProviders.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/rope/RopeLook.h"
#include "board/rope/RopeProviders.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"

using namespace board;
using common::AudioType;
using common::HapticPreset;
using Game::ManagerSystem::DestroyComponent;

namespace {

// Five red screws on a base panel: a and b 2 apart, tied; d tied to c, which lies under the lid
// pinned by l.
constexpr const char* kRopeLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 5}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
     "shape": {"type": "rect", "size": [9, 5]}, "screws": ["a", "b", "c", "d"]},
    {"id": "lid", "color": "Blue", "layer": 12, "position": [3, -3.5],
     "shape": {"type": "rect", "size": [2, 2]}, "screws": ["l"]}],
  "screws": [
    {"id": "a", "color": "Red", "position": [-3, -5]},
    {"id": "b", "color": "Red", "position": [-1, -5]},
    {"id": "d", "color": "Red", "position": [1, -5.5]},
    {"id": "c", "color": "Red", "position": [3, -4.2]},
    {"id": "l", "color": "Red", "layer": 12, "position": [3, -3.5]}],
  "blockers": {"ropes": [{"a": "a", "b": "b"}, {"a": "d", "b": "c"}]}
})";

constexpr int kSettleFrames = 90; // the box slides in and takes screws
constexpr int kMoveFrames = 40;   // a whole move, out, over and in, with the default timings

class RopeOnBoard : public boardtest::BoardTest {
protected:
    // Can be called again within one test, as the table test does for each case: an existing world
    // is torn down first. A failed ASSERT in here returns from Start alone, and the calling test
    // runs on.
    void Start(const std::string& name = "Ropes") {
        if (world) Restart();
        // A hop up and back down.
        settings.ropeFailMoveCurve = engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 0, -2, -2}});
        Install(boardtest::MechanicsSystems());
        ASSERT_NE(Load(kRopeLevel, name), nullptr);
        Frames(kSettleFrames);
        ASSERT_EQ(Count<SlotReadyComponent>(), 5) << "the box is not taking screws";
        // Drops what the settling frames requested, so Sounds() and Haptics() later list just what
        // the test's own tap caused.
        ClearRequests();
    }
    // Either end of a pair gives the same rope. The screw must still carry ConnectableComponent,
    // so take the reference before the second screw is in.
    RopeComponent& RopeOf(const std::string& id) {
        return world->GetPool<ConnectableComponent>().Get(EntityOf(Built(id))).ropeProvider->Get();
    }
    // Measures the screw's body, not the screw object, because the hop of a refused pull moves the
    // body.
    engine::Vec3 BodyAt(const std::string& id) {
        return Built(id)->GetComponent<ScrewProvider>()->value.bodyProvider->transform().position();
    }
    // Runs n frames and counts the move marks made in them.
    int FramesCountingMoves(int n) {
        int marks = 0;
        // Sampling right after the check system sees each mark once, since a mark lasts until the
        // next frame's check. The lambda holds a reference to the local marks, so the hook has to
        // be cleared before returning.
        installer->afterSystem = [&](const std::string& system) {
            if (system == "SelectedSuccessCheckSystem") marks += Count<SelectedMovedComponent>();
        };
        Frames(n);
        installer->afterSystem = nullptr;
        return marks;
    }
};

} // namespace

TEST_F(RopeOnBoard, EachPairGetsOneRopeHungFromBothBodies) {
    Start();
    EXPECT_EQ(Count<RopeComponent>(), 2);
    EXPECT_EQ(Count<RopeSpawnedComponent>(), 2); // one per pair, on the screw that made it
    RopeComponent& rope = RopeOf("a");
    EXPECT_EQ(&rope, &RopeOf("b"));
    // One point of health per screw that is still out: 2 here, 1 after the first is in, 0 when the
    // rope breaks.
    EXPECT_EQ(rope.health, 2);
    EXPECT_EQ(rope.end1Transform.Get(),
              &Built("a")->GetComponent<ScrewProvider>()->value.bodyProvider->transform());
    // 2.0 apart: ceil(2 / 0.4346) + 1 links, each a point of the line.
    EXPECT_EQ(rope.positionCount, 6);
    // 2 / 0.4346 is about 4.6, rounded up to 5, plus 1 gives 6 pieces, and the line needs a point
    // for each of them.
    EXPECT_EQ(rope.pieceTransforms.size(), 6u);
    ASSERT_TRUE(rope.lineRenderer);
    EXPECT_EQ(rope.lineRenderer->positionCount(), 6);
    EXPECT_EQ(rope.lineRenderer->sortingOrder, rope.renderOrder + 1);
    EXPECT_EQ(rope.renderOrder, 1000 + 100); // layer 10
    // The links hang: the middle of the line sags below both screws.
    EXPECT_LT(rope.lineRenderer->GetPosition(2).y, -5.f);
}

TEST_F(RopeOnBoard, OneTapMovesBothTheRopeBreaksOnceBothAreIn) {
    Start();
    TapScrew("a");
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("a")));
    EXPECT_FALSE(Has<PlacedOnColorSlotComponent>(Built("b")));
    EXPECT_TRUE(Has<ConnectablePullingComponent>(Built("b")));
    EXPECT_TRUE(Has<ConnectablePulledComponent>(Built("a")));
    // TapScrew has already run the tap's frame without the counting hook, so that frame's mark is
    // read directly. The next check clears it before the hook samples, which keeps it from being
    // counted twice.
    int moves = Count<SelectedMovedComponent>();
    moves += FramesCountingMoves(1);
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("b"))) << "the partner follows one frame later";

    RopeComponent& rope = RopeOf("a");
    // Line, rope entity and holders are noted now, because RopeOf no longer works after the break
    // and IsAlive can still be asked about an entity that has gone.
    RopeLine* line = rope.lineRenderer.Get();
    const ecs::Entity ropeEntity = EntityOf(&line->gameObject());
    const ecs::Entity holders[] = {rope.startHolderEntity, rope.endHolderEntity};
    moves += FramesCountingMoves(kMoveFrames);
    // The sum is 1 from the tap's frame, 0 from the frame in which b follows and 0 from the rest
    // of the move.
    EXPECT_EQ(moves, 1) << "the dragged partner's move is no move of its own";
    EXPECT_FALSE(Has<ConnectableComponent>(Built("a")));
    EXPECT_FALSE(Has<ConnectableComponent>(Built("b")));
    EXPECT_EQ(rope.health, 0);
    EXPECT_EQ(Sounds(), (std::vector{AudioType::ScrewClickedSuccess, AudioType::RopeBreak}));
    // The holders go at once; the rope falls and fades and goes two seconds later.
    for (ecs::Entity holder : holders)
        EXPECT_FALSE(world->IsAlive(holder));
    EXPECT_TRUE(line->snapped());
    EXPECT_TRUE(world->IsAlive(ropeEntity));
    // 125 frames at 60 per second are about 2.08 s, just past the two seconds the snapped rope
    // stays.
    Frames(125);
    EXPECT_FALSE(world->IsAlive(ropeEntity));
}

TEST_F(RopeOnBoard, OnlyOneScrewInKeepsTheRope) {
    Start();
    TapScrew("a");
    // Hold the partner back: no slot for it until the pull finds one.
    world->GetPool<ConnectablePullingComponent>().Remove(EntityOf(Built("b")));
    Frames(kMoveFrames);
    // a has taken its point, 2 - 1 = 1, and b is still out, so nothing may be queued for removal.
    EXPECT_EQ(RopeOf("b").health, 1);
    EXPECT_EQ(Count<DestroyComponent>(), 0);
    EXPECT_FALSE(RopeOf("b").lineRenderer->snapped());
}

TEST_F(RopeOnBoard, ARefusedPullKeepsBothScrewsAndGivesTheSlotBack) {
    // Two kinds of refusal are told apart. A partner that is merely covered lets the tapped screw
    // hop with a light haptic and no sound; a partner held by a blocker gives no hop, but a heavy
    // haptic and the fail sound on top.
    struct Case {
        const char* name;
        const char* tapped;
        const char* partner;
        void (*hold)(ecs::World&, ecs::Entity); // null: the partner is only covered
        bool hops;
        std::vector<HapticPreset> haptics;
        std::vector<AudioType> sounds;
    };
    const Case cases[] = {
        {"covered partner", "d", "c", nullptr, true, {HapticPreset::LightImpact}, {}},
        {"iced partner",
         "a",
         "b",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<IceComponent>().Add(e); },
         false,
         {HapticPreset::LightImpact, HapticPreset::HeavyImpact},
         {AudioType::ScrewClickedFail}},
        {"locked partner",
         "a",
         "b",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<ScrewLockComponent>().Add(e); },
         false,
         {HapticPreset::LightImpact, HapticPreset::HeavyImpact},
         {AudioType::ScrewClickedFail}},
        {"chained partner",
         "b",
         "a",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<SlaveComponent>().Add(e); },
         false,
         {HapticPreset::LightImpact, HapticPreset::HeavyImpact},
         {AudioType::ScrewClickedFail}},
        {"partner behind a closed shutter",
         "a",
         "b",
         [](ecs::World& w, ecs::Entity e) { w.GetPool<ShutterBlockedComponent>().Add(e); },
         false,
         {HapticPreset::LightImpact, HapticPreset::HeavyImpact},
         {AudioType::ScrewClickedFail}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string name = "Refused_" + std::to_string(i);
        Start(name);
        // The blocker's component is put straight on the partner, after settling and before the
        // tap, so the level itself needs no ice, lock, chain or shutter.
        if (c.hold) c.hold(*world, EntityOf(Built(c.partner)));
        const engine::Vec3 body = BodyAt(c.tapped);
        TapScrew(c.tapped);
        // Neither screw may keep a trace of the attempt: a reservation, placement or pull left
        // behind would start a move in a later frame or block a slot.
        for (const char* id : {c.tapped, c.partner}) {
            EXPECT_FALSE(Has<NewSlotFoundComponent>(Built(id))) << id;
            EXPECT_FALSE(Has<PlacedOnColorSlotComponent>(Built(id))) << id;
            EXPECT_FALSE(Has<ConnectablePullingComponent>(Built(id))) << id;
        }
        EXPECT_EQ(Count<SlotOccupiedComponent>(), 0) << "the slot is free again in the same frame";
        EXPECT_EQ(Has<ScrewCurvedMoveComponent>(Built(c.tapped)), c.hops);
        EXPECT_EQ(Haptics(), c.haptics);
        EXPECT_EQ(Sounds(), c.sounds);
        if (c.hops) {
            Frames(10);
            EXPECT_GT(BodyAt(c.tapped).y, body.y + 0.5f) << "up in the middle of the hop";
        }
        Frames(kMoveFrames);
        EXPECT_FALSE(Has<ScrewCurvedMoveComponent>(Built(c.tapped)));
        // Compared exactly, not within a tolerance, so a hop that stops slightly off its start
        // fails here.
        EXPECT_EQ(BodyAt(c.tapped), body) << "the hop ends where it began";
        EXPECT_TRUE(Has<ConnectableComponent>(Built(c.tapped)));
    }
}

TEST_F(RopeOnBoard, AColourSwapPairGetsAStraightLinkOfTwoPoints) {
    // Start is not needed: no screw is tapped, so the box does not have to be ready.
    Install(boardtest::MechanicsSystems());
    ASSERT_NE(Load(kRopeLevel), nullptr);
    // A pair as the colour-swap providers would put it on l and d.
    auto& mine = Screw("l")->AddComponent<ColorSwapActorProvider>();
    auto& mate = Screw("d")->AddComponent<ColorSwapActorProvider>();
    // Both providers must point at each other before the first frame runs, as the link is made
    // from the pair during those frames.
    mine.Get().mate = &mate;
    mate.Get().mate = &mine;
    Frames(3);
    world->Commit();
    int links = 0;
    // Asking for both components leaves out the two ordinary ropes of the level, one of which also
    // hangs on d.
    Ravi::Ecs::Query<RopeComponent, ColorSwapRopeComponent>(*world).ForEach(
        [&](ecs::Entity, RopeComponent& rope, ColorSwapRopeComponent& colours) {
            // Counted because a query that matches nothing would run none of the checks in here
            // and still pass.
            ++links;
            EXPECT_EQ(rope.positionCount, 2);
            ASSERT_EQ(rope.pieceTransforms.size(), 2u);
            // The two points are the end transforms themselves, with no pieces between them that
            // could sag.
            EXPECT_EQ(rope.pieceTransforms[0], rope.end1Transform);
            EXPECT_EQ(rope.pieceTransforms[1], rope.end2Transform);
            EXPECT_EQ(colours.color1, ColorType::Red);
            EXPECT_EQ(rope.lineRenderer->style, RopeLine::Style::Swap);
        });
    EXPECT_EQ(links, 1);
    EXPECT_EQ(Count<ColorSwapMasterComponent>(), 1);
    EXPECT_EQ(Count<SwapActorConnected>(), 2);
    // One shared rope for two actors and a single master: the pair is linked once, not once from
    // each side.
    EXPECT_EQ(mine.Get().ropeProvider, mate.Get().ropeProvider);
}

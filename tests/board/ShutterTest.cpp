/*
 * Checks shutters on a played board: each move flips the uncovered ones, a shut one holds its
 * screw, and one that leaves with its screw or is stripped is gone for good. The fixture reads a
 * shutter from two components, ShutterComponent for its presence and ShutterBlockedComponent for
 * being shut, and finds the drawn body through its target entity. A test taps a screw and runs
 * kMoveFrames before reading the state, so one move is over before the next begins.
 */
#include "support/BoardTestSupport.h"

#include "board/level/LevelFlowComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/shutter/ShutterLook.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"

#include <optional>

using namespace board;
using common::AudioType;
using Game::ManagerSystem::FailType;

namespace {

constexpr int kSettleFrames = 90;
constexpr int kMoveFrames = 40;

// s1 starts shut in the open; s2 starts open under a lid that r4 alone pins.
constexpr const char* kShutterLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 4}, {"color": "Purple", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [0, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r1", "r2", "r3", "s1", "s2"]},
    {"id": "lid", "color": "Green", "layer": 11, "position": [3, -2.5],
     "shape": {"type": "circle", "radius": 1}, "screws": ["r4"]}],
  "screws": [
    {"id": "r1", "color": "Red", "position": [-3.5, -2]},
    {"id": "r2", "color": "Red", "position": [-2.3, -2]},
    {"id": "r3", "color": "Red", "position": [-1.1, -2]},
    {"id": "r4", "color": "Red", "position": [3, -2.5]},
    {"id": "s1", "color": "Purple", "position": [0.5, -4]},
    {"id": "s2", "color": "Purple", "position": [3.5, -2.5]}],
  "blockers": {"shutters": [{"screw": "s1"}, {"screw": "s2", "open": true}]}
})";

class ShutterOnBoard : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        PlayBoard(kShutterLevel, kSettleFrames);
    }
    // Open, shut, or nothing once the shutter is gone.
    std::optional<bool> Open(const std::string& id) {
        const ecs::Entity e = EntityOf(Built(id));
        if (!world->GetPool<ShutterComponent>().Has(e)) return std::nullopt;
        return !world->GetPool<ShutterBlockedComponent>().Has(e);
    }
    // Null once no body has this screw as its target.
    const ShutterBodyComponent* Body(const std::string& id) {
        return BodyOf(id, &ShutterBodyComponent::targetEntity);
    }
    // A running total since the start of the test, which is why the flip counts in the step table
    // add up.
    int Flips() { return SoundCount(AudioType::ShutterSwitch); }
};

} // namespace

TEST_F(ShutterOnBoard, EveryUncoveredShutterFlipsAtEachMoveWithItsSound) {
    ASSERT_NE(Body("s1"), nullptr);
    EXPECT_EQ(Body("s1")->body->sortingOrder, 1000 + 108);
    EXPECT_FALSE(Body("s1")->animator->on());
    EXPECT_TRUE(Body("s2")->animator->on());
    // The flips column is a total: the last step goes from 3 to 5 because s1 and the now uncovered
    // s2 flip in the same move.
    const struct {
        const char* tap;
        bool s1, s2;
        int flips;
    } steps[] = {
        {"r1", true, true, 1}, // s2 lies under the lid: it keeps its state
        {"r2", false, true, 2},
        {"r4", true, true, 3}, // the move that takes the lid still finds s2 covered
        {"r3", false, false, 5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        TapScrew(s.tap);
        Frames(kMoveFrames);
        EXPECT_EQ(Open("s1"), s.s1);
        EXPECT_EQ(Open("s2"), s.s2);
        EXPECT_EQ(Body("s1")->animator->on(), s.s1);
        EXPECT_EQ(Flips(), s.flips);
    }
}

TEST_F(ShutterOnBoard, AShutScrewTakesTheTapButDoesNotMove) {
    TapScrew("s1");
    Frames(kMoveFrames);
    // s1 is purple while the red box is in, so a move would have shown up as a place in a holding
    // slot.
    EXPECT_FALSE(Has<NewSlotFoundComponent>(Built("s1")) || Has<PlacedOnGemericSlotComponent>(Built("s1")));
    // Still shut also means that the refused tap did not count as a move, since a move would have
    // flipped s1 open.
    EXPECT_EQ(Open("s1"), false);
}

TEST_F(ShutterOnBoard, AScrewLeavingThroughItsOpenShutterTakesItAlong) {
    TapScrew("r1");
    Frames(kMoveFrames);
    // s1 starts shut, so one move by another screw is needed to open it before it can leave.
    ASSERT_EQ(Open("s1"), true);
    TapScrew("s1");
    Frames(2);
    EXPECT_EQ(Open("s1"), std::nullopt);
    EXPECT_EQ(Body("s1"), nullptr) << "the body goes at once";
    // Taken after the shutter has gone, so a sound from here on could come from s2 alone, and that
    // one is covered.
    const int flips = Flips();
    Frames(kMoveFrames);
    TapScrew("r2");
    Frames(kMoveFrames);
    EXPECT_EQ(Flips(), flips) << "that screw no longer flips, and s2 is still covered";
}

TEST_F(ShutterOnBoard, AShutInBoardFailsShutterLastAndTheStripOpensIt) {
    // Four moves leave s1 shut (open, shut, open, shut), and s2, uncovered after the first, shut
    // after three flips.
    for (const char* tap : {"r4", "r1", "r2", "r3"}) {
        TapScrew(tap);
        Frames(kMoveFrames);
    }
    ASSERT_EQ(Open("s1"), false);
    ASSERT_EQ(Open("s2"), false);
    // Once the full box has gone and the next one has slid in, nothing can be taken.
    EXPECT_EQ(FramesCollectingFails(150), std::vector{FailType::ShutterLast});
    // Each strip request is a component on an entity of its own; no screw is named, and both
    // shutters have to go.
    world->GetPool<Game::ManagerSystem::StripIceComponent>().Add(world->CreateEntity());
    world->GetPool<Game::ManagerSystem::StripShutterComponent>().Add(world->CreateEntity());
    Frames(2);
    EXPECT_EQ(Count<ShutterComponent>(), 0);
    EXPECT_EQ(Count<ShutterBlockedComponent>(), 0);
    EXPECT_EQ(Body("s1"), nullptr);
    EXPECT_EQ(Body("s2"), nullptr);
    TapScrew("s1");
    // With its shutter stripped, s1 goes straight to the purple box, which slid in during the 150
    // frames.
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("s1")));
}

/*
 * Plays a small board with a bomb on one of its screws and checks when the countdown shows, when a
 * move lowers it and what happens at zero. A test starts a level with Play, taps screws by id,
 * steps frames and then reads the bomb's component, its displayed body and the fails sent. The
 * level text comes from one builder, so the tests differ in the count, the cover over the bomb and
 * any extra bombs. Moves need enough frames to finish before the next one unless a test looks at
 * the frames in between.
 */
#include "support/BoardTestSupport.h"

#include "board/bomb/BombComponents.h"
#include "board/boxes/BoxRequests.h"
#include "board/level/LevelFlowComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/ScrewAnimator.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/WorldRenderers.h"

#include <optional>
#include <string>

using namespace board;
using common::AudioType;
using Game::ManagerSystem::FailType;

namespace {

constexpr int kSettleFrames = 90;
constexpr int kMoveFrames = 40; // a screw turns out, flies and turns in well within this

// Boxes red, blue, green, purple; the bomb on the purple screw p, which the lid (pinned by r3)
// covers when `covered`; two holding slots. bombs: extra bomb entries.
std::string BombLevel(int count, bool covered, const std::string& more = "") {
    // The lid has radius 1 and p stands at (3, -2.5). At (2.5, -2.5) the lid's centre is half a
    // unit away and covers p; at (2.5, 1) it is more than three units off. Screw r3 uses the same
    // text, so it stays at the lid's middle in both layouts.
    const std::string lidAt = covered ? "[2.5, -2.5]" : "[2.5, 1]";
    return R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 3}, {"color": "Blue", "slots": 1}, {"color": "Green", "slots": 2},
            {"color": "Purple", "slots": 1}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r1", "r2", "u", "g1", "g2", "p"]},
    {"id": "lid", "color": "Cyan", "layer": 11, "position": )" +
           lidAt + R"(, "shape": {"type": "circle", "radius": 1}, "screws": ["r3"]}],
  "screws": [
    {"id": "r1", "color": "Red", "position": [-3.5, -2]},
    {"id": "r2", "color": "Red", "position": [-2.3, -2]},
    {"id": "r3", "color": "Red", "position": )" +
           lidAt + R"(},
    {"id": "u", "color": "Blue", "position": [-1.1, -2]},
    {"id": "g1", "color": "Green", "position": [-3.5, -4]},
    {"id": "g2", "color": "Green", "position": [-2.3, -4]},
    {"id": "p", "color": "Purple", "position": [3, -2.5]}],
  "blockers": {"bombs": [{"screw": "p", "count": )" +
           std::to_string(count) + "}" + more + "]}\n}";
}

class BombOnBoard : public boardtest::BoardTest {
protected:
    void Play(const std::string& text) { PlayBoard(text, kSettleFrames); }
    // Gives no value once the screw has no bomb, which is how the tests tell a removed bomb from
    // one with a count left.
    std::optional<int> Left(const std::string& id) { return FieldOf(id, &BombComponent::count); }
    const BombBodyComponent* Body(const std::string& id) {
        return BodyOf(id, &BombBodyComponent::targetBombEntity);
    }
    // An empty string means either that the bomb has no body or that its body is inactive, as it
    // is under a cover.
    std::string Shown(const std::string& id) {
        const BombBodyComponent* body = Body(id);
        return body && body->parent->activeSelf() ? body->countText->text : "";
    }
    std::string Beat(const std::string& id) {
        const ScrewAnimator* a = AnimatorOf(world->GetPool<ScrewComponent>().Get(EntityOf(Built(id))));
        return a ? std::string(a->state()) : "";
    }
    // Taps and waits for the whole flight. Tests that look at single frames call TapScrew
    // themselves.
    void Move(const char* id) {
        TapScrew(id);
        Frames(kMoveFrames);
    }
};

} // namespace

// The count of 3 is used up by r1, r2 and r3. The last tick before zero has its own beat, and at
// zero the bomb is removed, one delayed fail is set up and a single fail follows.
TEST_F(BombOnBoard, CountsDownAtEachMoveThenExplodesAndFailsOnceAfterTheDelay) {
    settings.bombFailDelay = 1;
    Play(BombLevel(3, false));
    EXPECT_EQ(Shown("p"), "3");
    EXPECT_EQ(Body("p")->capRenderer->sortingOrder, 1000 + 108);
    const struct {
        const char* tap;
        const char* shows;
        const char* beat;
    } steps[] = {{"r1", "2", "bombTick"}, {"r2", "1", "bombTickFinal"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        TapScrew(s.tap);
        Frames(3); // the move's frame, the tick's, the display's
        EXPECT_EQ(Shown("p"), s.shows);
        EXPECT_EQ(Beat("p"), s.beat);
        Frames(kMoveFrames);
    }
    TapScrew("r3");
    // The fails of this window and of the later one are joined, so a fail sent twice shows
    // wherever it falls.
    std::vector<FailType> fails = FramesCollectingFails(2);
    EXPECT_EQ(Left("p"), std::nullopt) << "at zero the bomb is gone: the screw stays a plain one";
    EXPECT_EQ(Count<BombExplodedComponent>(), 1);
    EXPECT_EQ(Count<DelayedFailComponent>(), 1);
    EXPECT_EQ(SoundCount(AudioType::BombExplode), 1);
    EXPECT_EQ(Body("p"), nullptr);
    EXPECT_TRUE(Count<HiddenComponent>() == 1) << "the screw's head is hidden";
    TapScrew("u"); // input is ignored after the explosion
    EXPECT_FALSE(Has<NewSlotFoundComponent>(Built("u")) || Has<PlacedOnGemericSlotComponent>(Built("u")));
    // At 60 frames a second the delay of 1 second takes 60 frames, which leaves some room in the
    // 70.
    const auto later = FramesCollectingFails(70);
    fails.insert(fails.end(), later.begin(), later.end());
    EXPECT_EQ(fails, std::vector{FailType::BombExploded});
    EXPECT_EQ(Count<DelayedFailComponent>(), 0);
}

// The moves r1, r2 and r3 leave the count at 5, because the lid still covers the bomb when each is
// judged. The first move after the lid is gone brings it to 4.
TEST_F(BombOnBoard, ACoveredBombNeitherShowsNorTicksUntilItsCoverGoes) {
    Play(BombLevel(5, true));
    EXPECT_EQ(Shown("p"), "") << "the countdown shows only once the bomb is found uncovered";
    Move("r1");
    Move("r2");
    EXPECT_EQ(Left("p"), 5);
    Move("r3"); // the lid falls with its screw; that move still found the bomb covered
    Frames(60);
    EXPECT_EQ(Shown("p"), "5");
    Move("u");
    EXPECT_EQ(Left("p"), 4);
}

TEST_F(BombOnBoard, TappingTheBombScrewDisarmsIt) {
    Play(BombLevel(2, false));
    Move("r1");
    ASSERT_EQ(Left("p"), 1);
    Move("p"); // to a holding slot: the purple box is the last
    EXPECT_EQ(Left("p"), std::nullopt);
    EXPECT_EQ(Body("p"), nullptr);
    Move("r2");
    Move("r3");
    EXPECT_EQ(Count<BombExplodedComponent>(), 0);
    EXPECT_TRUE(FramesCollectingFails(90).empty());
}

// The active box is red and the next is blue, with two holding slots. After g1 one slot is free,
// so 9 becomes 8. After g2 both hold green screws that neither box takes, so it stays 8. With u
// and g1 the blue screw can leave for the next box, so both moves count and 7 remains.
TEST_F(BombOnBoard, AMoveCountsOnlyWhenItLeavesTheHoldingSlotsAWayOn) {
    const struct {
        const char* name;
        std::vector<const char*> taps;
        int left; // of 9
    } cases[] = {
        {"a holding slot is free", {"g1"}, 8},
        {"both taken by screws neither the active box nor the next takes", {"g1", "g2"}, 8},
        {"both taken, one waiting for the next box", {"u", "g1"}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Play(BombLevel(9, false));
        for (const char* tap : c.taps)
            Move(tap);
        EXPECT_EQ(Left("p"), c.left);
    }
}

TEST_F(BombOnBoard, TwoBombsAtZeroOnOneMoveGiveOneExplosionMarkAndOneFail) {
    // The extra text is placed right after the first bomb entry, so it has to begin with its own
    // comma.
    Play(BombLevel(1, false, R"(, {"screw": "u", "count": 1})"));
    TapScrew("r1");
    std::vector<FailType> fails = FramesCollectingFails(80);
    EXPECT_EQ(Left("p"), std::nullopt);
    EXPECT_EQ(Left("u"), std::nullopt);
    EXPECT_EQ(SoundCount(AudioType::BombExplode), 2) << "both go off";
    EXPECT_EQ(Count<BombExplodedComponent>(), 1);
    EXPECT_EQ(fails, std::vector{FailType::BombExploded});
}

TEST_F(BombOnBoard, ADelayedFailIsDroppedWhenTheLevelHasEndedMeanwhile) {
    Play(BombLevel(1, false));
    TapScrew("r1");
    Frames(2);
    ASSERT_EQ(Count<DelayedFailComponent>(), 1);
    ASSERT_TRUE(SendLevelFail(*world, FailType::OutOfSlots)); // another result came first
    const auto fails = FramesCollectingFails(80);
    // Whether the earlier result is still collected does not matter here; a bomb fail in the list
    // would break the expectation.
    EXPECT_TRUE(fails.empty() || fails == std::vector{FailType::OutOfSlots});
    EXPECT_EQ(Count<DelayedFailComponent>(), 0);
}

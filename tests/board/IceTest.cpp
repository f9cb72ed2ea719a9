#include "support/BoardTestSupport.h"

#include "board/ice/IceComponents.h"
#include "board/ice/IceLook.h"
#include "board/level/LevelFlowComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"

#include <optional>

using namespace board;
using common::AudioType;
using Game::ManagerSystem::FailType;

namespace {

constexpr int kSettleFrames = 90;
constexpr int kMoveFrames = 40; // a screw turns out, flies and turns in well within this

// i1 lies open on the base; i2 on the base too, under a lid that r4 alone pins. Six red moves
// and the two blue screws.
constexpr const char* kIceLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 6}, {"color": "Blue", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [0, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r1", "r2", "r3", "r5", "r6", "i1", "i2"]},
    {"id": "lid", "color": "Green", "layer": 11, "position": [3, -2.5],
     "shape": {"type": "circle", "radius": 1}, "screws": ["r4"]}],
  "screws": [
    {"id": "r1", "color": "Red", "position": [-3.5, -2]},
    {"id": "r2", "color": "Red", "position": [-2.3, -2]},
    {"id": "r3", "color": "Red", "position": [-1.1, -2]},
    {"id": "r4", "color": "Red", "position": [3, -2.5]},
    {"id": "r5", "color": "Red", "position": [-3.5, -4]},
    {"id": "r6", "color": "Red", "position": [-2.3, -4]},
    {"id": "i1", "color": "Blue", "position": [0.5, -4]},
    {"id": "i2", "color": "Blue", "position": [3.5, -2.5]}],
  "blockers": {"ice": [{"screw": "i1"}, {"screw": "i2"}]}
})";

// Only iced screws: nothing can be taken.
constexpr const char* kIcedOnly = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [6, 3]}, "screws": ["a", "b"]}],
  "screws": [
    {"id": "a", "color": "Red", "position": [-1.5, -3]},
    {"id": "b", "color": "Red", "position": [1.5, -3]}],
  "blockers": {"ice": [{"screw": "a"}, {"screw": "b"}]}
})";

class IceOnBoard : public boardtest::BoardTest {
protected:
    void Play(const char* text) { PlayBoard(text, kSettleFrames); }
    // The melt steps taken, or nothing once the ice is gone.
    std::optional<int> Melted(const std::string& id) { return FieldOf(id, &IceComponent::count); }
    // The block over the screw, null once it is gone.
    const IceBodyComponent* Block(const std::string& id) {
        return BodyOf(id, &IceBodyComponent::targetScrewEntity);
    }
    bool BlockGoing(const std::string& id) {
        const ecs::Entity screw = EntityOf(Built(id));
        bool going = false;
        world->Commit();
        Ravi::Ecs::Query<IceBodyComponent, Game::ManagerSystem::DestroyComponent>(*world).ForEach(
            [&](ecs::Entity, IceBodyComponent& b, Game::ManagerSystem::DestroyComponent& d) {
                going = going || (b.targetScrewEntity == screw && d.time > 0 && d.time <= 1);
            });
        return going;
    }
};

} // namespace

TEST_F(IceOnBoard, EachUncoveredMoveMeltsAStepAndTheThirdFreesTheScrew) {
    Play(kIceLevel);
    ASSERT_NE(Block("i1"), nullptr);
    EXPECT_EQ(Block("i1")->piece1->sortingOrder, 1000 + 108);
    struct Step {
        const char* tap;
        std::optional<int> i1, i2; // melt steps after the move; nothing once free
        int meltSounds, breakSounds;
    };
    const Step steps[] = {
        {"r1", 1, 0, 1, 0},
        {"r2", 2, 0, 2, 0},
        {"r3", std::nullopt, 0, 3, 1}, // i2 lies under the lid: covered moves leave it
        {"r4", std::nullopt, 0, 3, 1}, // the move that takes the lid's screw still finds it covered
        {"r5", std::nullopt, 1, 4, 1},
        {"r6", std::nullopt, 2, 5, 1},
        {"i1", std::nullopt, std::nullopt, 6, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        TapScrew(s.tap);
        Frames(kMoveFrames);
        EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built(s.tap)) ||
                    Has<PlacedOnGemericSlotComponent>(Built(s.tap)));
        EXPECT_EQ(Melted("i1"), s.i1);
        EXPECT_EQ(Melted("i2"), s.i2);
        EXPECT_EQ(SoundCount(AudioType::IceShutter), s.meltSounds);
        EXPECT_EQ(SoundCount(AudioType::IceBreak), s.breakSounds);
        if (!s.i1) {
            EXPECT_TRUE(!Block("i1") || BlockGoing("i1")) << "the block breaks and goes a second later";
        }
    }
    Frames(61);
    EXPECT_EQ(Block("i1"), nullptr);
    EXPECT_EQ(Block("i2"), nullptr);
    TapScrew("i2");
    Frames(kMoveFrames);
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("i2"))) << "a freed screw is tapped like any other";
}

TEST_F(IceOnBoard, ATapOnAnIcedScrewMovesNothing) {
    Play(kIceLevel);
    TapScrew("i1");
    Frames(kMoveFrames);
    EXPECT_FALSE(Has<NewSlotFoundComponent>(Screw("i1")) || Has<PlacedOnGemericSlotComponent>(Screw("i1")));
    EXPECT_EQ(Melted("i1"), 0) << "a refused tap is no move";
    EXPECT_EQ(Count<SelectedMovedComponent>(), 0);
}

TEST_F(IceOnBoard, AnIcedOnlyBoardFailsIceLastAndTheStripFreesIt) {
    Play(kIcedOnly);
    const auto fails = FramesCollectingFails(45);
    ASSERT_EQ(fails, std::vector{FailType::IceLast});
    // What a continue after it hands over: every block plays its break at once and goes a
    // second later, and every screw may be tapped.
    world->GetPool<Game::ManagerSystem::StripIceComponent>().Add(world->CreateEntity());
    world->GetPool<Game::ManagerSystem::StripShutterComponent>().Add(world->CreateEntity());
    Frames(2);
    EXPECT_EQ(Count<IceComponent>(), 0);
    EXPECT_EQ(Count<Game::ManagerSystem::StripIceComponent>(), 0);
    ASSERT_NE(Block("a"), nullptr);
    EXPECT_TRUE(Block("a")->animator->bursting());
    EXPECT_TRUE(BlockGoing("a") && BlockGoing("b"));
    EXPECT_EQ(SoundCount(AudioType::IceBreak), 2);
    Frames(61);
    EXPECT_EQ(Block("a"), nullptr);
    TapScrew("a");
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("a")));
}

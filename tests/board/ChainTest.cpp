/*
 * Loads a small level of red screws tied by chains and checks that a chained screw cannot leave
 * until its masters have been tapped. The fixture builds the world, lets it settle and reads chain
 * state back from the component pools. The tests then tap screws by id and look at what the tap
 * changed at once and what changes as frames pass. Tests that need another layout edit the level
 * text before loading it, so the wording of that text matters to them.
 */
#include "support/BoardTestSupport.h"

#include "board/chain/ChainComponents.h"
#include "board/chain/ChainLook.h"
#include "board/chain/ChainProviders.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/rope/RopeComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"

#include <cmath>

using namespace board;
using common::AudioType;
using common::HapticPreset;

namespace {

constexpr int kSettleFrames = 90;
// Long enough for one screw's move to play out before the next tap, so the two taps do not
// overlap.
constexpr int kMoveFrames = 40;

// Red screws on a base panel. s is held by m1 and m2, t by m3 (2.0 below it); u lies under the
// lid pinned by l, holds v, and is tied to w, which holds y.
constexpr const char* kChainLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 6}, {"color": "Red", "slots": 5}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
     "shape": {"type": "rect", "size": [9.4, 7]}, "screws": ["m1", "m2", "s", "m3", "t", "u", "v", "w", "y"]},
    {"id": "lid", "color": "Blue", "layer": 12, "position": [3.5, -1.5],
     "shape": {"type": "rect", "size": [1.6, 2]}, "screws": ["l"]}],
  "screws": [
    {"id": "m1", "color": "Red", "position": [-4, -1]},
    {"id": "m2", "color": "Red", "position": [-2.5, -1]},
    {"id": "s", "color": "Red", "position": [-3.2, -3.5]},
    {"id": "m3", "color": "Red", "position": [-1, -5]},
    {"id": "t", "color": "Red", "position": [-1, -7]},
    {"id": "u", "color": "Red", "position": [3.5, -2.2]},
    {"id": "v", "color": "Red", "position": [3.5, -6]},
    {"id": "w", "color": "Red", "position": [1.5, -1]},
    {"id": "y", "color": "Red", "position": [1.5, -5]},
    {"id": "l", "color": "Red", "layer": 12, "position": [3.5, -1.5]},
    {"id": "z", "color": "Red", "layer": 10, "position": [0.2, -3]}],
  "blockers": {
    "chains": [{"master": "m1", "slave": "s"}, {"master": "m2", "slave": "s"}, {"master": "m3", "slave": "t"},
               {"master": "u", "slave": "v"}, {"master": "w", "slave": "y"}],
    "ropes": [{"a": "w", "b": "u"}]}
})";

// Shares level loading and lookups by screw id. The lookups go through the live components, so
// they work only while the screw still has the component in question.
class ChainOnBoard : public boardtest::BoardTest {
protected:
    void Start(const std::string& text = kChainLevel) {
        // Lets one test call Start repeatedly, as the table of taps does, with a new world for
        // each case.
        if (world) Restart();
        Install(boardtest::MechanicsSystems());
        ASSERT_NE(Load(text), nullptr);
        Frames(kSettleFrames);
        // A tapped screw could not be placed before a slot is ready, and the tests would then fail
        // for a reason unrelated to chains.
        ASSERT_GT(Count<SlotReadyComponent>(), 0) << "the box is not taking screws";
        ClearRequests();
    }
    bool Chained(const std::string& id) { return Has<SlaveComponent>(Built(id)); }
    // Call this before the master is tapped: the tap removes MasterComponent, and with it the way
    // to the chain.
    ChainComponent& ChainOf(const std::string& master) {
        return world->GetPool<MasterComponent>().Get(EntityOf(Built(master))).chainProvider->Get();
    }
    // The badges' turns on a slave, in degrees, in their order.
    std::vector<float> BadgeAngles(const std::string& slave) {
        // Angles are rounded to a tenth of a degree so that the tests can compare whole vectors
        // for equality despite float error.
        std::vector<float> out;
        for (const auto& badge : world->GetPool<SlaveComponent>().Get(EntityOf(Built(slave))).miniChains)
            out.push_back(std::round(badge->transform().localRotation() * 10) / 10);
        return out;
    }
};

} // namespace

TEST_F(ChainOnBoard, EachMasterHangsAChainAndTheSlaveCountsItsChainsInBadges) {
    Start();
    EXPECT_EQ(Count<ChainComponent>(), 5);
    EXPECT_EQ(world->GetPool<SlaveComponent>().Get(EntityOf(Built("s"))).chainCount, 2);
    EXPECT_EQ(BadgeAngles("s"), (std::vector<float>{22.5f, 112.5f}));
    EXPECT_EQ(BadgeAngles("t"), (std::vector<float>{90}));

    // m3 and t are 2.0 apart: ceil(2 / 0.4346) + 1 links.
    ChainComponent& chain = ChainOf("m3");
    // 2 / 0.4346 is about 4.6, which rounds up to 5, and one more makes 6.
    ASSERT_EQ(chain.chainPieceRenderers.size(), 6u);
    EXPECT_EQ(chain.renderOrder, 1000 + 100);
    for (const auto& link : chain.chainPieceRenderers)
        EXPECT_EQ(link->sortingOrder, chain.renderOrder);
    auto& holders = world->GetPool<ChainHolderComponent>();
    EXPECT_FALSE(holders.Get(chain.startHolderEntity).renderer->enabled()) << "nothing shows at the master";
    // The orders stack upwards: links at 1100, the holder at the slave's end at 1106, the badge at
    // 1110.
    EXPECT_EQ(holders.Get(chain.endHolderEntity).renderer->sortingOrder, chain.renderOrder + 6);
    const auto& badge = world->GetPool<SlaveComponent>().Get(EntityOf(Built("t"))).miniChains.front()->Get();
    EXPECT_EQ(badge.renderer1->sortingOrder, 1000 + 110);
}

// With three chains the badges sit 60 degrees apart starting at 15, where two sit 90 apart
// starting at 22.5. A single badge is placed at 90.
TEST_F(ChainOnBoard, ThreeChainsSpreadTheirBadgesOverTheRim) {
    std::string text = kChainLevel;
    const std::string two = R"({"master": "m2", "slave": "s"},)";
    // The added chain makes z a third master of s. The searched text must match the level exactly,
    // spaces included, because replace throws when find returns npos.
    text.replace(text.find(two), two.size(), two + R"( {"master": "z", "slave": "s"},)");
    Start(text);
    EXPECT_EQ(BadgeAngles("s"), (std::vector<float>{15, 75, 135}));
}

TEST_F(ChainOnBoard, ASlaveStaysUntilItsLastMasterHasBeenTapped) {
    Start();
    // Both chains still hold s, so the tap gives its haptic but finds no slot.
    TapScrew("s");
    EXPECT_EQ(Haptics(), std::vector{HapticPreset::LightImpact}) << "the tap is taken";
    EXPECT_FALSE(Has<NewSlotFoundComponent>(Built("s")) || Has<PlacedOnColorSlotComponent>(Built("s")));
    ClearRequests();

    // Entities and the badge handle are taken now because the tap strips m1 of its MasterComponent
    // and drops the badge from the slave's list.
    ChainComponent& first = ChainOf("m1");
    const ecs::Entity chain =
        world->GetPool<MasterComponent>().Get(EntityOf(Built("m1"))).chainProvider->entity();
    const ecs::Entity start = first.startHolderEntity, end = first.endHolderEntity;
    // A copied handle outlives the list entry and turns false once the badge is destroyed, which
    // the last badge check relies on.
    const engine::Handle<MiniChainProvider> badge =
        world->GetPool<SlaveComponent>().Get(EntityOf(Built("s"))).miniChains.front();
    TapScrew("m1");
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("m1")));
    EXPECT_FALSE(Has<MasterComponent>(Built("m1")));
    EXPECT_TRUE(Chained("s")) << "one chain still holds it";
    EXPECT_EQ(world->GetPool<SlaveComponent>().Get(EntityOf(Built("s"))).chainCount, 1);
    EXPECT_EQ(world->GetPool<SlaveComponent>().Get(EntityOf(Built("s"))).miniChains.size(), 1u);
    EXPECT_FALSE(world->IsAlive(start)) << "the chain drops from the master's end at once";
    EXPECT_TRUE(world->IsAlive(end));
    // The break sound waits half a second.
    int delayedBreaks = 0;
    // The sound request exists already but carries a delay, so both components must be on one
    // entity. Exactly one match means the cut asked for a single sound.
    Ravi::Ecs::Query<common::AudioTriggerComponent, Game::ManagerSystem::DelayComponent>(*world).ForEach(
        [&](ecs::Entity, common::AudioTriggerComponent& a, Game::ManagerSystem::DelayComponent& d) {
            delayedBreaks += a.type == AudioType::ChainBreak && std::fabs(d.time - 0.5f) < 1e-4f;
        });
    EXPECT_EQ(delayedBreaks, 1);
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->Get().animator->popping());
    Frames(1);
    EXPECT_TRUE(badge->Get().animator->popping()) << "the badge pops one frame later";
    // This makes 31 frames since the tap, just past half a second at 60 frames a second. The 150
    // that follow bring it to 181, just past three seconds.
    Frames(30);
    EXPECT_FALSE(world->IsAlive(end)) << "half a second later the slave's end lets go";
    EXPECT_TRUE(world->IsAlive(chain));
    Frames(150);
    EXPECT_FALSE(world->IsAlive(chain)) << "the fallen chain goes three seconds after the cut";
    EXPECT_FALSE(badge) << "the badge goes two seconds after its pop";

    // Takes the count from 1 to 0, which is what removes SlaveComponent from s.
    TapScrew("m2");
    EXPECT_FALSE(Chained("s")) << "free in the frame its last master is tapped";
    Frames(kMoveFrames);
    TapScrew("s");
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(Built("s")));
}

// Which taps cut a chain: every one that selects the master, whether it then moves or not.
TEST_F(ChainOnBoard, ATapThatSelectsTheMasterCutsItsChain) {
    struct Case {
        const char* name;
        const char* tapped;
        const char* slave;
        bool slotsFull;
        bool cut;
        bool moved;
    };
    // u lies under the lid, so its tap selects nothing and its chain stays. w is uncovered and
    // gets selected, which cuts its chain, but its rope partner u is covered and so w cannot move.
    const Case cases[] = {
        {"a move", "m3", "t", false, true, true},
        {"a covered tap", "u", "v", false, false, false},
        {"a pull refused for a covered partner", "w", "y", false, true, false},
        {"a tap that finds no free slot", "m3", "t", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.slotsFull) {
            // Colour slots and holding slots must both be filled, since a screw without a colour
            // slot could still go to a holding slot.
            auto& occupied = world->GetPool<SlotOccupiedComponent>();
            Ravi::Ecs::Query<ColorSlotComponent>(*world).ForEach(
                [&](ecs::Entity e, auto&) { occupied.Add(e); });
            Ravi::Ecs::Query<GenericSlotComponent>(*world).ForEach(
                [&](ecs::Entity e, auto&) { occupied.Add(e); });
        }
        TapScrew(c.tapped);
        EXPECT_EQ(!Chained(c.slave), c.cut);
        // Landing in either kind of slot counts as a move.
        EXPECT_EQ(Has<PlacedOnColorSlotComponent>(Built(c.tapped)) ||
                      Has<PlacedOnGemericSlotComponent>(Built(c.tapped)),
                  c.moved);
    }
}

TEST_F(ChainOnBoard, TwoChainsOfOneSlaveCutInOneFrameBothCount) {
    std::string text = kChainLevel;
    const std::string rope = R"("ropes": [{"a": "w", "b": "u"}])";
    // Moves the rope from w and u to m1 and m2, the two masters of s, so that one tap selects
    // both.
    text.replace(text.find(rope), rope.size(), R"("ropes": [{"a": "m1", "b": "m2"}])");
    Start(text);
    TapScrew("m1"); // m2 is dragged along and selected in the same frame
    // Confirms that m2 really was pulled along. The count of s must then fall from 2 to 0 within
    // one frame; losing either cut would leave it chained.
    EXPECT_TRUE(Has<ConnectablePullingComponent>(Built("m2")));
    EXPECT_FALSE(Chained("s"));
}

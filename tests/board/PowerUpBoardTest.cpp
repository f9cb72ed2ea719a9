/*
 * Plays the three power-ups, extra slot, extra box and hammer, on a loaded board with the
 * mechanics systems running. A test stocks units through the DataManager, sends a trigger event
 * with Press and steps frames. It then compares the board's components with the stock that is
 * left. The hammer needs a second step, a tap on the board, and its unit is taken only when that
 * tap strikes a panel.
 */
#include "support/BoardTestSupport.h"

#include "board/boxes/BoxComponents.h"
#include "board/hammer/HammerComponents.h"
#include "board/hammer/HammerLook.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "common/data/DataManager.h"
#include "common/items/ItemRequests.h"
#include "common/powerups/PowerUpSave.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace board;
using Ravi::ItemType;

namespace {

// Three boxes in a row, five holding slots at x -2..2, and a small lid (layer 12) lying over the
// left part of a wide base plate (layer 10).
constexpr const char* kPowerUpLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 2}, {"color": "Green", "slots": 2}, {"color": "Blue", "slots": 2}],
  "holdingSlots": [{"position": [-2, 5]}, {"position": [-1, 5]}, {"position": [0, 5]},
                   {"position": [1, 5]}, {"position": [2, 5]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
     "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r1", "g1", "b1", "b2"]},
    {"id": "lid", "color": "Red", "layer": 12, "position": [-3, -3.5],
     "shape": {"type": "rect", "size": [2, 2]}, "screws": ["r2", "g2"]}],
  "screws": [
    {"id": "r1", "color": "Red", "position": [0, -5]},
    {"id": "g1", "color": "Green", "position": [1.5, -5]},
    {"id": "b1", "color": "Blue", "position": [3, -5]},
    {"id": "b2", "color": "Blue", "position": [3, -3]},
    {"id": "r2", "color": "Red", "layer": 12, "position": [-3.6, -3.5]},
    {"id": "g2", "color": "Green", "layer": 12, "position": [-2.4, -3.5]}]
})";

// Length of one frame, used to turn durations from the settings into numbers of frames.
constexpr float kDt = 1.f / 60.f;
constexpr int kSettleFrames = 40;

class PowerUpOnBoard : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Install(boardtest::MechanicsSystems());
        // Built on the world that the base class provides and registered before WorldInject, so
        // the systems and the tests work on the same stock.
        data = std::make_unique<Ravi::DataManager>(*world, false);
        Ravi::Ecs::RaviInject::AddInjection(data.get(), *world);
        Ravi::Ecs::RaviInject::WorldInject(*world);
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // level.
        ASSERT_NE(Load(kPowerUpLevel), nullptr);
        Frames(kSettleFrames);
        // Comes after the settling frames, so that requests from loading the level don't mix with
        // those a test causes; the hammer test compares Sounds() with an exact list.
        ClearRequests();
    }
    void TearDown() override {
        // The data manager was built on the base class's world, so it goes before the base class
        // tears down.
        data.reset();
        BoardTest::TearDown();
    }
    // Only sends the event. Nothing on the board changes until the caller runs frames.
    void Press(ItemType type) { Ravi::Ecs::SendEvent(*world, PowerUpTriggerEvent{{}, type}); }
    int Stock(ItemType type) const { return data->PowerUps().GetPowerUpAmount(type); }
    // Slots are sorted by x, since a query promises no order from left to right. A negative index
    // counts from the right: with six slots, -1 becomes 5, the last one. An index outside the row
    // makes at() throw.
    float SlotX(int i) {
        std::vector<float> xs;
        Ravi::Ecs::Query<GenericSlotComponent, Ravi::Ecs::ViewRef<engine::Transform>>(*world).ForEach(
            [&](ecs::Entity, GenericSlotComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
                xs.push_back(t->position().x);
            });
        std::sort(xs.begin(), xs.end());
        return xs.at(static_cast<std::size_t>(i < 0 ? static_cast<int>(xs.size()) + i : i));
    }
    // Orders start at 0, so 1 is the box after the first. With no match the result is a default
    // entity, which is why the box test checks IsAlive before it reads components.
    ecs::Entity BoxOfOrder(int order) {
        ecs::Entity found{};
        Ravi::Ecs::Query<ColorSlotModuleComponent>(*world).ForEach(
            [&](ecs::Entity e, ColorSlotModuleComponent& box) {
                if (box.order == order) found = e;
            });
        return found;
    }

    std::unique_ptr<Ravi::DataManager> data;
};

} // namespace

TEST_F(PowerUpOnBoard, TheExtraSlotAppearsAtTheRowsEndAndTakesOneUnit) {
    // Two units, so that the 1 left at the end shows that a press takes exactly one and doesn't
    // empty the stock.
    data->PowerUps().AddPowerUp(ItemType::BonusSlot, 2);
    ASSERT_EQ(Count<GenericSlotComponent>(), 5);
    Press(ItemType::BonusSlot);
    Frames(4);
    EXPECT_EQ(Count<GenericSlotComponent>(), 6);
    EXPECT_NEAR(SlotX(-1), 2 + settings.bonusSlotWidth, 1e-4f) << "five slots: the first extra goes right";
    EXPECT_EQ(Stock(ItemType::BonusSlot), 1);
    EXPECT_EQ(Count<Ravi::PowerUpDisplayUpdateComponent>(), 1) << "the stock labels are asked to refresh";
}

TEST_F(PowerUpOnBoard, PressesFindOnlyUnitsNoEarlierPressHolds) {
    struct Case {
        const char* name;
        int stock;
        int presses;    // one per frame
        int slotsAdded; // what the board got
        int stockAfter;
    } cases[] = {
        {"one unit, presses in consecutive frames", 1, 2, 1, 0},
        {"two units, two presses", 2, 2, 2, 0},
        {"no unit", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board and its slots add up, from 5 to 6 and then to 8, so each case
        // counts from where the last one ended.
        const int before = Count<GenericSlotComponent>();
        // Adds only the difference to the wanted stock, which also works if an earlier case leaves
        // units behind.
        data->PowerUps().AddPowerUp(ItemType::BonusSlot, c.stock - Stock(ItemType::BonusSlot));
        for (int i = 0; i < c.presses; ++i) {
            Press(ItemType::BonusSlot);
            // Just one frame between presses, so the second comes while the first may still be
            // under way. A unit the first press has claimed must not be found again: one unit and
            // two presses give one slot.
            Frames(1);
            EXPECT_GE(Stock(ItemType::BonusSlot), 0) << "the stock never goes below 0";
        }
        Frames(4);
        EXPECT_EQ(Count<GenericSlotComponent>() - before, c.slotsAdded);
        EXPECT_EQ(Stock(ItemType::BonusSlot), c.stockAfter);
        EXPECT_EQ(Count<PowerUpNotEnoughComponent>(), 0) << "the buy panel's request is taken at once";
    }
}

TEST_F(PowerUpOnBoard, TheExtraBoxOpensTheNextBoxEarlyAndOnlyOnce) {
    data->PowerUps().AddPowerUp(ItemType::BonusModule, 2);
    Press(ItemType::BonusModule);
    // The cast cuts off part of a frame, so the extra frames make sure that the move has ended;
    // the first two let the press be read.
    Frames(2 + static_cast<int>(settings.bonusModuleMoveDuration / kDt) + 2);
    const ecs::Entity next = BoxOfOrder(1);
    ASSERT_TRUE(world->IsAlive(next));
    EXPECT_TRUE(world->GetPool<BonusModuleComponent>().Has(next));
    EXPECT_TRUE(world->GetPool<ActiveComponent>().Has(next)) << "the next box is open beside the active one";
    EXPECT_FALSE(world->GetPool<BonusModuleComponent>().Has(BoxOfOrder(2)));
    // Two units were stocked. The one left over means that the refusal below is due to the open
    // box and not to an empty stock.
    EXPECT_EQ(Stock(ItemType::BonusModule), 1);

    // While it is open a second request is refused and costs nothing.
    Press(ItemType::BonusModule);
    Frames(4);
    EXPECT_EQ(Count<BonusModuleComponent>(), 1);
    EXPECT_EQ(Stock(ItemType::BonusModule), 1);
}

TEST_F(PowerUpOnBoard, TheHammerBreaksTheTopPanelUnderTheStrikeAndTakesOneUnit) {
    data->PowerUps().AddPowerUp(ItemType::Hammer, 1);
    Press(ItemType::Hammer);
    Frames(2);
    ASSERT_EQ(Count<HammerReadyComponent>(), 1) << "armed";
    EXPECT_EQ(Stock(ItemType::Hammer), 1) << "arming costs nothing";

    // Where the lid lies over the base: only the lid breaks.
    Tap({-3, -3.2f});
    // The lid covers x -4 to -2 and y -4.5 to -2.5, the base x -4.5 to 4.5 and y -6 to -2, so the
    // tap at (-3, -3.2) lies on both. The lid's layer 12 is above the base's 10, so the lid is
    // struck.
    Frames(2);
    EXPECT_EQ(Count<HammerReadyComponent>(), 0);
    EXPECT_TRUE(Has<PanelBreakSequenceComponent>(Panel("lid")));
    EXPECT_FALSE(Has<PanelBreakSequenceComponent>(Panel("base")));
    EXPECT_EQ(Stock(ItemType::Hammer), 0);
    EXPECT_EQ(Sounds(), std::vector<common::AudioType>{common::AudioType::PanelBreak});
    EXPECT_NE(Screw("r2"), nullptr) << "the strike takes no screw";

    // The crack grows over panelCrackDuration; the plate shatters panelShatterDelay later.
    auto* body = world->GetPool<PanelComponent>().Get(EntityOf(Panel("lid"))).bodyRenderer.Get();
    ASSERT_NE(body, nullptr);
    // The crack renderer sits on the same object as the panel's body renderer, so it is reached
    // through that.
    auto* crack = body->gameObject().GetComponent<PanelCrackRenderer>();
    ASSERT_NE(crack, nullptr);
    Frames(static_cast<int>(settings.panelCrackDuration / kDt) + 2);
    EXPECT_NEAR(crack->block().breakScale, 20.f, 0.5f);
    EXPECT_NEAR(crack->block().breakPosition.x, 0.f, 1e-3f) << "the strike in the lid's own space";
    // The tap at y -3.2 minus the lid's centre at -3.5 gives 0.3; in x both are -3, which gives 0.
    EXPECT_NEAR(crack->block().breakPosition.y, 0.3f, 1e-3f);
    // Every crack runs from the strike to the plate's edge (the lid is 2 x 2), and has grown all the way.
    ASSERT_GE(crack->paths().size(), static_cast<std::size_t>(PanelCrackRenderer::kCracks));
    // Only the first kCracks paths are checked, since the list may hold more than those, and the
    // others need not reach the edge.
    for (std::size_t i = 0; i < static_cast<std::size_t>(PanelCrackRenderer::kCracks); ++i) {
        const engine::Vec2 end = crack->paths()[i].back();
        // The lid is 2 wide and 2 high around its own origin, so a point lies on its edge when the
        // larger of |x| and |y| is 1. An end at (0.3, -1) would be on the edge, one at (0.5, 0.5)
        // still inside. The lower bound of 0.95 allows for a small gap.
        EXPECT_LE(std::max(std::fabs(end.x), std::fabs(end.y)), 1.f) << "crack " << i;
        EXPECT_GE(std::max(std::fabs(end.x), std::fabs(end.y)), 0.95f) << "crack " << i;
        EXPECT_FLOAT_EQ(crack->Grown(i), 1.f);
    }
    Frames(static_cast<int>(settings.panelShatterDelay / kDt) + 3);
    // The lookup returns null once the panel is gone, while the base, which was not struck, must
    // still be found.
    EXPECT_EQ(Panel("lid"), nullptr) << "shattered and removed";
    EXPECT_NE(Panel("base"), nullptr);
}

TEST_F(PowerUpOnBoard, AHammerThatFindsNoPanelOrABreakingOneCostsNothing) {
    data->PowerUps().AddPowerUp(ItemType::Hammer, 2);
    // Empty space: disarmed, nothing used.
    Press(ItemType::Hammer);
    Frames(2);
    // The base's upper edge is at y -2 and the lid's at -2.5, so a tap at y 2 meets no panel.
    Tap({0, 2});
    Frames(3);
    EXPECT_EQ(Count<HammerReadyComponent>(), 0);
    EXPECT_EQ(Stock(ItemType::Hammer), 2);
    EXPECT_EQ(Count<PanelBreakSequenceComponent>(), 0);

    // Two strikes on the lid: the second passes the breaking lid over and breaks the base beneath.
    for (int i = 0; i < 2; ++i) {
        // A strike disarms the hammer, so each one needs its own press.
        Press(ItemType::Hammer);
        Frames(2);
        Tap({-3, -3.2f});
        // Two frames are far too few for the lid to shatter, so it still lies under the second tap
        // and has to be skipped because it is breaking, not because it is gone.
        Frames(2);
    }
    EXPECT_TRUE(Has<PanelBreakSequenceComponent>(Panel("lid")));
    EXPECT_TRUE(Has<PanelBreakSequenceComponent>(Panel("base")));
    // Each strike found a panel to break, so both units are used, unlike the tap into empty space
    // above.
    EXPECT_EQ(Stock(ItemType::Hammer), 0);
}

/*
 * Checks which slot a screw gets when it is tapped, selected directly or already waiting in a
 * holding slot. The fixture loads a small level, builds one ready Red box and one Green box that
 * is not ready, and looks up the holding slots by order. Tests then tap screws or add components
 * by hand, run frames, and read the outcome from the reservation on the screw and the occupied
 * mark on the slot. Those marks stay in the world between taps, so the order of steps within a
 * test matters.
 */
#include "support/BoardTestSupport.h"

#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"

using namespace board;

namespace {

// Five free screws on one panel; the holding slots are listed out of order.
constexpr const char* kSlotLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "shapes": ["Phillips", "Star", "Phillips"]}, {"color": "Green", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6], "order": 2}, {"position": [0, 6], "order": 0},
                   {"position": [1.2, 6], "order": 1}],
  "panels": [{"id": "base", "color": "Yellow", "layer": 10, "position": [0, -4],
              "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r1", "r2", "rs", "g1", "g2"]}],
  "screws": [
    {"id": "r1", "color": "Red", "position": [-3, -4]},
    {"id": "r2", "color": "Red", "position": [-1.5, -4]},
    {"id": "rs", "color": "Red", "shape": "Star", "position": [0, -4]},
    {"id": "g1", "color": "Green", "position": [1.5, -4]},
    {"id": "g2", "color": "Green", "position": [3, -4]}]
})";

class SlotSearch : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Install({"InputSystem", "LevelDataInjectSystem", "ScrewInitSystem", "ScrewClickAndSelectSystem",
                 "NewSlotControlSystem", "ScrewSelectionClearSystem", "ClickedClearSystem"});
        // A failed load is fatal here, so gtest skips the test body and no test runs against a
        // missing board.
        ASSERT_NE(Load(kSlotLevel), nullptr);
        // The active Red box and a Green box that is not active yet, as the box systems leave them.
        boxes = game->CreateObject("Boxes");
        const ScrewShape red[] = {ScrewShape::Phillips, ScrewShape::Star, ScrewShape::Phillips};
        // The Star sits between the two Phillips slots, so a second Phillips screw has to skip
        // order 1 and take order 2.
        for (int i = 0; i < 3; ++i)
            redSlots.push_back(Slot(ColorType::Red, red[i], i, true));
        for (int i = 0; i < 2; ++i)
            greenSlots.push_back(Slot(ColorType::Green, ScrewShape::Phillips, i, false));
        Frames(2);
        // Indexed by the component's order, not by the place in the level's list: holding[0] is
        // the slot listed second.
        for (int order = 0; order < 3; ++order)
            holding[order] = HoldingSlot(order);
    }

    ecs::Entity Slot(ColorType color, ScrewShape shape, int order, bool ready) {
        engine::GameObject* o = engine::GameObject::Create("Slot", &boxes->transform());
        // x equals the order, so the leftmost slot of a box is also the one with the lowest order.
        o->transform().SetPosition({static_cast<float>(order), 8, 0});
        o->AddComponent<ColorSlotProvider>(ColorSlotComponent{color, shape, order});
        const ecs::Entity e = EntityOf(o);
        if (ready) world->GetPool<SlotReadyComponent>().Add(e);
        return e;
    }
    ecs::Entity HoldingSlot(int order) {
        // Stays a null entity when no holding slot has this order.
        ecs::Entity found{};
        Ravi::Ecs::Query<GenericSlotComponent>(*world).ForEach([&](ecs::Entity e, GenericSlotComponent& g) {
            if (g.order == order) found = e;
        });
        return found;
    }
    ecs::Entity Of(const std::string& screw) { return EntityOf(Screw(screw)); }
    // The slot reserved for the screw, or a null entity.
    ecs::Entity ReservedFor(const std::string& screw) {
        auto& pool = world->GetPool<NewSlotFoundComponent>();
        // Has is asked first, so a screw without a reservation gives a null entity that tests can
        // check with IsNull.
        return pool.Has(Of(screw)) ? pool.Get(Of(screw)).newSlotEntity : ecs::Entity{};
    }
    bool Occupied(ecs::Entity slot) { return world->GetPool<SlotOccupiedComponent>().Has(slot); }
    void TapScrew(const std::string& id) { Tap(Screw(id)->transform().position().xy()); }
    // What the move start does with a reservation for a holding slot: the screw waits there.
    void Wait(const std::string& screw, ecs::Entity slot) {
        world->GetPool<NewSlotFoundComponent>().Remove(Of(screw));
        world->GetPool<PlacedOnGemericSlotComponent>().Set(Of(screw), {slot});
        world->GetPool<SlotOccupiedComponent>().Add(slot);
    }

    engine::GameObject* boxes = nullptr;
    std::vector<ecs::Entity> redSlots, greenSlots;
    ecs::Entity holding[3];
};

} // namespace

TEST_F(SlotSearch, ATappedScrewTakesTheLeftmostMatchingBoxSlotElseTheLowestHoldingSlot) {
    struct Step {
        const char* screw;
        ecs::Entity slot;
        bool generic;
    };
    // The steps build on each other, as each tap leaves its slot occupied. r1 takes Red order 0,
    // so r2 passes the Star at order 1 and gets order 2; rs then fits the Star.
    const Step steps[] = {
        {"r1", redSlots[0], false}, {"r2", redSlots[2], false},
        {"rs", redSlots[1], false}, {"g1", holding[0], true}, // its box is not active yet
        {"g2", holding[1], true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.screw);
        TapScrew(s.screw);
        EXPECT_EQ(ReservedFor(s.screw), s.slot);
        EXPECT_EQ(world->GetPool<NewSlotFoundComponent>().Get(Of(s.screw)).generic, s.generic);
        EXPECT_TRUE(Occupied(s.slot));
        EXPECT_FALSE(world->GetPool<SelectedComponent>().Has(Of(s.screw))); // the selection lived one frame
    }
    // Five taps fill the three Red slots and holding orders 0 and 1, which leaves order 2 free.
    EXPECT_FALSE(Occupied(holding[2]));
}

TEST_F(SlotSearch, TwoSelectionsInOneFrameNeverShareASlot) {
    // Only one red Phillips slot is left; both red Phillips screws are selected in the same frame.
    world->GetPool<SlotOccupiedComponent>().Add(redSlots[0]);
    // Selecting directly, without taps, puts both screws before the slot search in the same frame.
    world->GetPool<SelectedComponent>().Add(Of("r1"));
    world->GetPool<SelectedComponent>().Add(Of("r2"));
    Frames(1);
    EXPECT_EQ(ReservedFor("r1"), redSlots[2]);
    // The free Red slot left over is a Star, which does not fit r2, so it falls back to holding
    // order 0.
    EXPECT_EQ(ReservedFor("r2"), holding[0]);
}

TEST_F(SlotSearch, WaitingScrewsJumpIntoABoxSlotTheLowestHoldingSlotFirst) {
    // The screws wait in the reverse of their id order, so g2 going first shows that the holding
    // slot's order decides.
    Wait("g1", holding[1]);
    Wait("g2", holding[0]);
    Frames(1);
    EXPECT_TRUE(ReservedFor("g1").IsNull()); // no Green slot is ready: they keep waiting
    EXPECT_TRUE(ReservedFor("g2").IsNull());

    // With order 0 occupied, order 1 is the only Green slot that can be given out, so just one of
    // the two waiting screws can leave.
    world->GetPool<SlotOccupiedComponent>().Add(greenSlots[0]);
    world->GetPool<SlotReadyComponent>().Add(greenSlots[1]); // one Green slot becomes free
    Frames(1);
    EXPECT_EQ(ReservedFor("g2"), greenSlots[1]);
    EXPECT_FALSE(world->GetPool<NewSlotFoundComponent>().Get(Of("g2")).generic);
    EXPECT_TRUE(ReservedFor("g1").IsNull()); // and never moves to another holding slot
    EXPECT_FALSE(Occupied(holding[2]));
}

TEST_F(SlotSearch, ATapWithEverySlotTakenIsLostSilently) {
    // Filling the holding slots is enough: the Green box is not ready, and the free Red slots do
    // not match g1's color.
    for (ecs::Entity slot : {holding[0], holding[1], holding[2]})
        world->GetPool<SlotOccupiedComponent>().Add(slot);
    // Created before the tap so that it catches whatever the tap logs.
    enginetest::LogCapture log;
    TapScrew("g1");
    EXPECT_TRUE(ReservedFor("g1").IsNull());
    EXPECT_FALSE(world->GetPool<SelectedComponent>().Has(Of("g1")));
    EXPECT_TRUE(log.lines.empty());
}

/*
 * Runs the box, holding slot and level result systems on levels and hand-made entities, and checks
 * how boxes slide, fill, close and hand over, and when the level is won or lost. Screws are not
 * flown here: tests put occupied slots and moving screws into the world as the motion code would
 * leave them. Time is counted in frames of a sixtieth of a second, and a probe system notes the
 * frame in which the first result is read. Tests with several cases call TearDown and SetUp
 * themselves, so nothing passes from one case to the next but the level file's folder.
 */
#include "engine/EngineTestSupport.h"

#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxLook.h"
#include "board/boxes/BoxRequests.h"
#include "board/boxes/BoxSystems.h"
#include "board/chain/ChainComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/holding/HoldingSlotSystems.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/level/LevelComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/look/BoardLook.h"
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/BoardSystems.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "board/results/ResultSystems.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/audio/AudioRequests.h"
#include "common/input/InputBlockTags.h"
#include "common/level/LevelEvents.h"
#include "common/scene/SceneComponents.h"
#include "common/scene/SmallSystems.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/Window.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"

#include "board/look/LookSystems.h"
#include "common/removal/Removal.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace board;
using Game::ManagerSystem::FailType;
using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelFailEvent;
using Game::ManagerSystem::LevelLoadedEvent;
using Game::ManagerSystem::LevelState;
using Game::ManagerSystem::LevelStateComponent;
using Game::ManagerSystem::LevelSuccessEvent;

namespace {

constexpr float kDt = 1.f / 60.f;
// Must agree with the screen limits set up in the fixture. The box after the active one waits at
// this x.
constexpr float kScreenLeft = -5;

// Rounds up so that a wait does not end short: 0.51 seconds is 30.6 frames and gives 31.
int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / kDt));
}

// Counts the level results as they become readable, one frame after they are sent.
struct Results {
    int successes = 0;
    std::vector<FailType> fails;
    int frame = 0;
    // Stays empty until a result has been read, and later results leave it alone, so the timing
    // checks measure the first one.
    std::optional<int> firstResultFrame;
};

class ResultProbe final : public Ravi::Ecs::UpdateSystem {
public:
    // Keeps a reference, so the results object has to outlive the system; it is a member of the
    // installer.
    explicit ResultProbe(Results& r) : results_(r) {}
    void OnUpdate(float) override {
        // The count advances before the events are read, so a result's frame number includes the
        // frame in which it is read.
        ++results_.frame;
        const auto wins = Ravi::Ecs::ListenEvent<LevelSuccessEvent>(*world());
        const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(*world());
        results_.successes += static_cast<int>(wins.size());
        for (const auto& f : fails)
            results_.fails.push_back(f.type);
        if ((!wins.empty() || !fails.empty()) && !results_.firstResultFrame)
            results_.firstResultFrame = results_.frame;
    }

private:
    Results& results_;
};

// A straight curve and a fixed closing delay keep the slides predictable, so a change of the
// game's default feel does not break the checks here.
Setting TestSetting() {
    Setting s;
    s.moduleMoveCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    s.moduleCloseAnimationDelay = 0.3f;
    return s;
}

// The input data is a public member, so a test can press the pointer by writing to it. No system
// in the list moves screws or tests covers, which is why tests put those answers in by hand.
class BoxInstaller final : public Ravi::Ecs::BaseInstaller {
public:
    Setting setting = TestSetting();
    ColorSetting colors;
    Game::ManagerSystem::InputData input;
    Results results;

protected:
    void InjectInit() override {
        AddInjection(&setting);
        AddInjection(&colors);
        AddInjection(&input);
    }
    void SystemsInit() override {
        auto g = World()->CreateSystemsGroup();
        // The probe goes first in the group. A result sent later in the same frame is thus counted
        // in the next one, and the frame bounds in the tests allow for it.
        g->Add<ResultProbe>(results);
        g->Add<LevelDataInjectSystem>();
        g->Add<BonusSlotClickSystem>();
        g->Add<BonusSlotPurchaseSystem>();
        g->Add<BonusSlotUnlockSystem>();
        g->Add<GenericSlotSpawnSystem>();
        g->Add<SlotModuleCreateSystem>();
        g->Add<SlotModuleSetupSystem>();
        g->Add<SlotModuleResizeSystem>();
        g->Add<SlotModuleOrderSystem>();
        g->Add<SlotShapeRemoveSystem>();
        g->Add<SlotModuleActivateSystem>();
        g->Add<SlotModuleDeactivateSystem>();
        g->Add<SlotModuleFillCheckSystem>();
        g->Add<SlotModuleCompleteParticleSystem>();
        g->Add<BonusModulePositionArrangeSystem>();
        g->Add<BonusModuleActivateSystem>();
        g->Add<ModuleFinishSystem>();
        g->Add<ModuleMoveSystem>();
        // The stuck check stands ahead of the success and fail check. When a board is stuck and
        // out of slots at once, this order decides which fail is sent.
        g->Add<LastScrewCheckSystem>();
        g->Add<SuccessFailCheckSystem>();
        World()->AddSystemsGroup(1, std::move(g));
    }
};

// Three boxes; the screws exactly fill them, as every level file must.
constexpr const char* kThreeBoxes = R"({
  "format": 1,
  "boxes": [{"color": "Red", "shapes": ["Phillips", "Star"]}, {"color": "Blue", "slots": 1},
            {"color": "Green", "slots": 2}],
  "holdingSlots": [{"position": [-2, 6]}, {"position": [-1, 6]}, {"position": [0, 6]},
                   {"position": [1, 6]}, {"position": [2, 6]}],
  "panels": [{"id": "p", "color": "Yellow", "layer": 10, "position": [0, -2],
              "shape": {"type": "rect", "size": [8, 3]}, "screws": ["r1", "r2", "b", "g1", "g2"]}],
  "screws": [{"id": "r1", "color": "Red", "position": [-3, -2]},
             {"id": "r2", "color": "Red", "shape": "Star", "position": [-1.5, -2]},
             {"id": "b", "color": "Blue", "position": [0, -2]},
             {"id": "g1", "color": "Green", "position": [1.5, -2]},
             {"id": "g2", "color": "Green", "position": [3, -2]}]
})";

// The smallest board that can be won: filling its one slot fills the last box.
constexpr const char* kOneBox = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 1}],
  "holdingSlots": [{"position": [0, 6]}],
  "panels": [{"id": "p", "color": "Yellow", "layer": 10, "position": [0, -2],
              "shape": {"type": "rect", "size": [4, 3]}, "screws": ["r"]}],
  "screws": [{"id": "r", "color": "Red", "position": [0, -2]}]
})";

// The world is built in SetUp and not by member initialisers, because tests with several cases
// rebuild it in a loop. The environment is a plain member and lasts for the whole test, so each
// load overwrites the same Fixture file.
class Boxes : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_{"boxes"};
    const std::filesystem::path& assets_ = env_.assets();

    void SetUp() override {
        engine = enginetest::MakeEngine();
        game = engine::SceneManager::CreateScene("Game");
        installer = &game->CreateObject("Installer")->AddComponent<BoxInstaller>();
        world = installer->World();
        level = world->CreateEntity();
        world->GetPool<LevelDataComponent>().Add(level);
        // The level state starts at its default here; tests that build a board by hand set it
        // themselves.
        world->GetPool<LevelStateComponent>().Add(level);
        world->GetPool<Game::ManagerSystem::ScreenLimitComponent>().Set(world->CreateEntity(),
                                                                        {{kScreenLeft, -9, 0}, {5, 9, 0}});
    }
    // Has to run before SetUp is called again, so that the old engine is gone when the new one is
    // made.
    void TearDown() override { engine.reset(); }

    void LoadLevel(const char* text) {
        std::ofstream(assets_ / "levels" / "Fixture.json") << text;
        // An assert inside a helper leaves just the helper. On a refused level the event is not
        // sent, and the test itself goes on.
        ASSERT_NE(LoadLevelIntoScene("Fixture", installer->setting), nullptr);
        Ravi::Ecs::SendEvent(*world, LevelLoadedEvent{{}, 1});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
    // Long enough for any box slide to have ended.
    void Settle() { Frames(FramesFor(1.0f) + 2); }

    // Collects the entities before returning, so a caller can add or remove components while going
    // through the list without disturbing a running query.
    template <class... T> std::vector<ecs::Entity> All() {
        std::vector<ecs::Entity> out;
        Ravi::Ecs::Query<T...>(*world).ForEach([&](ecs::Entity e, T&...) { out.push_back(e); });
        return out;
    }
    // Gives an empty entity when no box has this order, so a test can check the result before
    // using it.
    ecs::Entity Box(int order) {
        for (ecs::Entity e : All<ColorSlotModuleComponent>())
            if (Get<ColorSlotModuleComponent>(e).order == order) return e;
        return {};
    }
    ecs::Entity SlotOf(ecs::Entity box, std::size_t i) {
        // The checked access throws for a slot the box does not have, which ends the test instead
        // of reading past the list.
        return Get<ColorSlotModuleComponent>(box).childSlotProviders.at(i)->entity();
    }
    engine::Vec3 Where(ecs::Entity e) { return Get<Ravi::Ecs::ViewRef<engine::Transform>>(e)->position(); }
    template <class T> bool Has(ecs::Entity e) { return world->GetPool<T>().Has(e); }
    template <class T> T& Get(ecs::Entity e) { return world->GetPool<T>().Get(e); }
    template <class T> T& Put(ecs::Entity e, T value = {}) {
        return world->GetPool<T>().Set(e, std::move(value));
    }
    // Reads the first active-module entity and throws if there is none. The order can point one
    // past the last box once that box is full.
    int ActiveOrder() { return Get<ActiveSlotModuleComponent>(All<ActiveSlotModuleComponent>().at(0)).order; }
    void SetState(LevelState s) { Get<LevelStateComponent>(level).levelState = s; }

    // A screw on its way to slot (a box slot unless generic), as the motion leaves it mid-flight.
    ecs::Entity FlyingScrew(ColorType color, ecs::Entity slot, bool generic) {
        const ecs::Entity s = world->CreateEntity();
        Put<ScrewComponent>(s);
        Put<ColorTargetComponent>(s, {color});
        Put<ScrewMoveComponent>(s);
        if (generic)
            Put<PlacedOnGemericSlotComponent>(s, {slot});
        else
            Put<PlacedOnColorSlotComponent>(s, {slot});
        // A slot counts as taken from the moment a screw is on its way to it, not from the
        // landing. A box can therefore be full while screws are still in the air.
        Put<SlotOccupiedComponent>(slot);
        return s;
    }
    // Takes a slot with no screw behind it, so nothing has to land before the box may close.
    void Reserve(ecs::Entity slot) { Put<SlotOccupiedComponent>(slot); }
    void FillHoldingSlots() {
        for (ecs::Entity e : All<GenericSlotComponent>())
            Reserve(e);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* game = nullptr;
    BoxInstaller* installer = nullptr;
    ecs::World* world = nullptr;
    ecs::Entity level{};
};

struct BoxExpect {
    ColorType color;
    std::vector<ScrewShape> shapes;
    float startX; // where it stands once the opening slides are over
    bool active;
};

} // namespace

// Looks twice: after two frames, while the first two boxes are sliding in, and again once they
// have come to rest. The third box does not slide at the start, since it already stands at its
// waiting place.
TEST_F(Boxes, AreBuiltFromTheBoxListInOrderFirstActiveSecondAtTheEdgeRestOffScreen) {
    LoadLevel(kThreeBoxes);
    Frames(2);
    // Rest places run leftwards from the middle: the active box at 0, the next at the screen edge
    // -5, and the one after that 4 further out at -9.
    const std::vector<BoxExpect> expect = {
        {ColorType::Red, {ScrewShape::Phillips, ScrewShape::Star}, 0, true},
        {ColorType::Blue, {ScrewShape::Phillips}, kScreenLeft, false},
        {ColorType::Green, {ScrewShape::Phillips, ScrewShape::Phillips}, kScreenLeft - 4, false},
    };
    ASSERT_EQ(All<ColorSlotModuleComponent>().size(), expect.size());
    // Not yet active while the first box slides in: taps then go to holding slots.
    EXPECT_FALSE(Has<ActiveComponent>(Box(0)));
    EXPECT_TRUE(Has<ModuleMoveComponent>(Box(0)) && Has<ModuleMoveComponent>(Box(1)));
    EXPECT_FALSE(Has<ModuleMoveComponent>(Box(2)));
    Settle();
    const Setting& s = installer->setting;
    for (int i = 0; i < static_cast<int>(expect.size()); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        const ecs::Entity box = Box(i);
        ASSERT_TRUE(box);
        const auto& module = Get<ColorSlotModuleComponent>(box);
        const auto& e = expect[static_cast<std::size_t>(i)];
        EXPECT_EQ(module.colorType, e.color);
        EXPECT_EQ(Get<ColorTargetComponent>(box).colorType, e.color);
        const int n = static_cast<int>(e.shapes.size());
        // The width grows with the number of slots: the red and green boxes have two slot widths
        // on top of the base, the blue box has one.
        EXPECT_FLOAT_EQ(module.width, s.baseWidth + s.slotWidth * static_cast<float>(n));
        EXPECT_FLOAT_EQ(module.panelRenderer->size.x, module.width);
        ASSERT_EQ(module.childSlotProviders.size(), e.shapes.size());
        for (int k = 0; k < n; ++k) {
            const auto& slot = Get<ColorSlotComponent>(SlotOf(box, static_cast<std::size_t>(k)));
            EXPECT_EQ(slot.shape, e.shapes[static_cast<std::size_t>(k)]);
            EXPECT_EQ(slot.receivingColor, e.color);
            EXPECT_EQ(slot.order, k);
            // Slots are spread evenly around the box's middle. With two slots they lie at -0.5 and
            // +0.5 slot widths, and a single slot lies at 0.
            EXPECT_FLOAT_EQ(
                module.childSlotProviders[static_cast<std::size_t>(k)]->transform().localPosition().x,
                s.slotWidth * (static_cast<float>(k) - static_cast<float>(n - 1) / 2));
            // Slots take screws directly only while their box is active, so those of the waiting
            // boxes must not be ready.
            EXPECT_EQ(Has<SlotReadyComponent>(SlotOf(box, static_cast<std::size_t>(k))), e.active);
        }
        EXPECT_NEAR(Where(box).x, e.startX, 1e-4);
        EXPECT_NEAR(Where(box).y, 8, 1e-4);
        EXPECT_EQ(Has<ActiveComponent>(box), e.active);
        EXPECT_TRUE(Has<ModuleReadyComponent>(box));
        EXPECT_FALSE(Has<ModuleMoveComponent>(box));
    }
    EXPECT_EQ(ActiveOrder(), 0);
}

// Follows the change of boxes in two parts. Full slots move the active order on at once, while the
// closing lid and the slides wait until no screw is in the air towards the box.
TEST_F(Boxes, AFullBoxClosesOnceItsScrewsArrivedThenSlidesOutAndTheNextBecomesActive) {
    LoadLevel(kThreeBoxes);
    Settle();
    const ecs::Entity red = Box(0), blue = Box(1), green = Box(2);
    // One slot gets a screw in flight and the other is taken without one, so this single screw is
    // what holds the box back.
    const ecs::Entity flying = FlyingScrew(ColorType::Red, SlotOf(red, 0), false);
    Reserve(SlotOf(red, 1));
    Frames(1);
    // The change fires as soon as every slot is reserved; the slides wait for the screw.
    EXPECT_TRUE(Has<ModuleOccupiedComponent>(red));
    EXPECT_EQ(ActiveOrder(), 1);
    EXPECT_TRUE(Has<TargetModuleComponent>(blue));
    // The targets are set before anything moves: the full box leaves to the right at 20, the next
    // comes to 0, and the one behind it moves up to the screen edge.
    EXPECT_EQ(Get<ModuleMoveComponent>(red).targetPos, (engine::Vec3{20, 8, 0}));
    EXPECT_EQ(Get<ModuleMoveComponent>(blue).targetPos, (engine::Vec3{0, 8, 0}));
    EXPECT_EQ(Get<ModuleMoveComponent>(green).targetPos, (engine::Vec3{kScreenLeft, 8, 0}));
    // Two seconds would be long enough for a slide to end, so a box still in its place shows that
    // it is really being held.
    Frames(FramesFor(2));
    EXPECT_FALSE(Has<ModuleFinishedComponent>(red));
    EXPECT_NEAR(Where(red).x, 0, 1e-4);
    EXPECT_FALSE(Has<ActiveComponent>(blue));

    world->GetPool<ScrewMoveComponent>().Remove(flying); // arrived and screwed in
    Frames(1);
    EXPECT_TRUE(Has<ModuleFinishedComponent>(red));
    auto* lid = dynamic_cast<BoxLidAnimator*>(Get<ColorSlotModuleComponent>(red).animator.Get());
    ASSERT_NE(lid, nullptr);
    // The finished mark comes first and the lid starts after the closing delay, so it must still
    // be off here.
    EXPECT_FALSE(lid->enabled());
    Frames(FramesFor(installer->setting.moduleCloseAnimationDelay) + 1);
    EXPECT_TRUE(lid->enabled());
    EXPECT_EQ(All<common::AudioTriggerComponent>().size(), 1u);
    Settle();
    EXPECT_TRUE(lid->closed());
    EXPECT_NEAR(Where(red).x, 20, 1e-4);
    EXPECT_NEAR(Where(blue).x, 0, 1e-4);
    EXPECT_NEAR(Where(green).x, kScreenLeft, 1e-4);
    EXPECT_FALSE(Has<ActiveComponent>(red));
    EXPECT_TRUE(Has<ActiveComponent>(blue));
    EXPECT_TRUE(Has<SlotReadyComponent>(SlotOf(blue, 0)));
    EXPECT_FALSE(Has<SlotReadyComponent>(SlotOf(red, 0)));
}

// Checks the order of a win: the last box slides out, the success delay runs with input blocked,
// and one result is sent.
TEST_F(Boxes, TheLastBoxFullWinsOnceAfterItsSlideAndTheSuccessDelayWithInputBlockedMeanwhile) {
    LoadLevel(kOneBox);
    Settle();
    const ecs::Entity box = Box(0);
    Reserve(SlotOf(box, 0));
    // Taken before the box is seen as full, so the elapsed frames cover the slide as well as the
    // delay.
    const int start = installer->results.frame;
    Frames(1);
    // The order moves on to 1 although the level has only box 0, which is how the last box being
    // full shows.
    EXPECT_EQ(ActiveOrder(), 1);
    EXPECT_EQ(Get<ModuleMoveComponent>(box).targetPos, (engine::Vec3{20, 8, 0}));
    // The leaving slide holds the countdown; the countdown itself blocks input.
    const Setting& s = installer->setting;
    const float slide = s.moduleMoveDelay + s.moduleMoveDuration;
    // Goes past the slide and halfway into the countdown, the point at which input must be blocked
    // and no success may have been sent.
    Frames(FramesFor(slide) + FramesFor(s.successDelay) / 2);
    EXPECT_FALSE(All<common::InputBlockComponent>().empty());
    EXPECT_EQ(installer->results.successes, 0);
    Frames(FramesFor(s.successDelay) + 60);
    EXPECT_EQ(installer->results.successes, 1);
    EXPECT_TRUE(installer->results.fails.empty());
    const int took = *installer->results.firstResultFrame - start;
    // The bounds allow a few frames either way, since rounding and the frame between sending and
    // reading shift the exact moment.
    EXPECT_GE(took, FramesFor(slide + s.successDelay) - 1);
    EXPECT_LE(took, FramesFor(slide + s.successDelay) + 3);
    EXPECT_TRUE(Has<Game::ManagerSystem::LevelResultSentComponent>(level))
        << "the level takes no second result";
}

namespace {
// The optional time does double duty: a value says when the fail is due, and no value says that
// none may come.
struct OutOfSlotsCase {
    const char* name;
    std::optional<ColorType> flying; // a screw in the air towards a holding slot
    bool boxSliding;
    bool expectInstantFail;
    std::optional<float> failAfter; // seconds; none: no fail within two seconds
};
} // namespace

// A full row of holding slots is a loss unless a screw in the air may still fit a box that is
// changing. A red screw fits the active box, so the level waits. A green one fits neither the red
// box nor the blue one next to come, so it fails.
TEST_F(Boxes, FullHoldingSlotsFailOutOfSlotsUnlessABoxChangeMayStillMakeRoom) {
    const std::vector<OutOfSlotsCase> cases = {
        {"nothing in play", std::nullopt, false, false, 0.5f},
        {"fitting screw in the air while a box slides", ColorType::Red, true, false, std::nullopt},
        {"no screw in the air fits the boxes", ColorType::Green, true, true, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LoadLevel(kThreeBoxes);
        Settle();
        FillHoldingSlots();
        if (c.flying) FlyingScrew(*c.flying, All<GenericSlotComponent>().at(0), true);
        const int start = installer->results.frame;
        Frames(1); // the slots run out before the box change starts
        // The slide starts and ends at the same place, so a box change is in progress while the
        // third box stays where it is.
        if (c.boxSliding) Put<ModuleMoveComponent>(Box(2), {Where(Box(2)), Where(Box(2)), 0});
        // A long hold on the slide: a colour-bound screw that never lands.
        if (c.boxSliding && !c.expectInstantFail) FlyingScrew(ColorType::Red, SlotOf(Box(0), 0), false);
        Frames(FramesFor(2));
        // The instant fail mark is expected in just one case, where a slide is running but no
        // screw in the air can use it. The plain case fails without the mark.
        EXPECT_EQ(!All<InstantFailComponent>().empty(), c.expectInstantFail);
        if (!c.failAfter) {
            EXPECT_TRUE(installer->results.fails.empty());
            continue;
        }
        ASSERT_EQ(installer->results.fails.size(), 1u);
        EXPECT_EQ(installer->results.fails[0], FailType::OutOfSlots);
        const int took = *installer->results.firstResultFrame - start;
        // Half a second is 30 frames, so the fail has to be read between 29 and 32 frames after
        // the start.
        EXPECT_GE(took, FramesFor(*c.failAfter) - 1);
        EXPECT_LE(took, FramesFor(*c.failAfter) + 2);
        EXPECT_EQ(installer->results.successes, 0);
    }
}

namespace {
// The last five fields have defaults, so most rows give the first seven and name extra conditions
// only where a case needs them.
struct StuckCase {
    const char* name;
    // These screws carry no UnblockedComponent, and that absence is what makes them count as
    // covered.
    int coveredFree;   // selectable screws without a cover answer
    int uncoveredFree; // selectable screws answered uncovered
    int iced;
    int openShutters; // open shutters answered uncovered
    bool turning;     // one more screw turning in or out
    std::optional<FailType> fail;
    bool fallingPanel = false;  // a plate with no screw left still on its way out
    // Uncovered screws that still cannot be picked, so they must not save the board from being
    // stuck.
    int uncoveredHeld = 0;      // uncovered screws that are locked, chained or shut in
    bool keyFlying = false;     // a key on its way to its lock
    bool swingingPanel = false; // a plate swinging on its last screw
    bool stillPanel = false;    // a plate hanging still, pinned at its middle
};
} // namespace

// A board is stuck when no screw can be picked and nothing still moving could change that. With
// ice left the fail is IceLast, otherwise ShutterLast. The rows with no fail each hold one thing
// that keeps the board open, such as an uncovered screw, a turning one, a falling or swinging
// plate or a key in flight.
TEST_F(Boxes, AStuckBoardFailsIceLastOrShutterLast) {
    const std::vector<StuckCase> cases = {
        {"two free screws, both covered", 2, 0, 0, 0, false, FailType::ShutterLast},
        {"three screws, all iced", 0, 0, 3, 0, false, FailType::IceLast},
        {"covered screws beside ice", 1, 0, 2, 0, false, FailType::IceLast},
        {"an uncovered screw", 1, 1, 0, 0, false, std::nullopt},
        {"an uncovered open shutter", 2, 0, 0, 1, false, std::nullopt},
        {"five free screws, all covered: no shortcut for many", 5, 0, 0, 0, false, FailType::ShutterLast},
        {"one uncovered among many", 6, 1, 0, 0, false, std::nullopt},
        {"only locked, chained and shut-in screws uncovered", 1, 0, 0, 0, false, FailType::ShutterLast, false,
         3},
        {"a screw still turning", 2, 0, 0, 0, true, std::nullopt},
        {"a plate still falling past the covered screws", 2, 0, 0, 0, false, std::nullopt, true},
        {"a key still on its way", 0, 0, 0, 0, false, std::nullopt, false, 1, true},
        {"a plate still swinging on its last screw", 2, 0, 0, 0, false, std::nullopt, false, 0, false, true},
        {"a plate hanging still on its screw", 2, 0, 0, 0, false, FailType::ShutterLast, false, 0, false,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SetState(LevelState::Started);
        // Without a box left the board would not count as still being played.
        Put<ColorSlotModuleComponent>(world->CreateEntity()); // a box still open
        auto screw = [&] {
            const ecs::Entity e = world->CreateEntity();
            Put<ScrewComponent>(e);
            return e;
        };
        // Collects the covered screws alone, because they are the ones checked for a cover request
        // further down.
        std::vector<ecs::Entity> free;
        for (int i = 0; i < c.coveredFree; ++i)
            free.push_back(screw());
        for (int i = 0; i < c.uncoveredFree; ++i)
            Put<UnblockedComponent>(screw());
        for (int i = 0; i < c.iced; ++i)
            Put<IceComponent>(screw());
        for (int i = 0; i < c.openShutters; ++i) {
            const ecs::Entity e = screw();
            Put<ShutterComponent>(e, {true});
            Put<UnblockedComponent>(e);
        }
        // The three kinds of hold are dealt out in turn: with a count of 3 there is one locked,
        // one chained and one shut-in screw. With a count of 1 there is just the locked one, which
        // the case with the flying key uses.
        for (int i = 0; i < c.uncoveredHeld; ++i) {
            const ecs::Entity e = screw();
            Put<UnblockedComponent>(e);
            if (i % 3 == 0) Put<ScrewLockComponent>(e);
            if (i % 3 == 1) Put<SlaveComponent>(e);
            if (i % 3 == 2) Put<ShutterBlockedComponent>(e);
        }
        // The key has not reached its lock yet, so the locked screw may still come free and the
        // check has to wait.
        if (c.keyFlying) Put<KeyDroppedComponent>(world->CreateEntity());
        if (c.turning) Put<ScrewUpDownComponent>(screw());
        if (c.fallingPanel) {
            const ecs::Entity plate = world->CreateEntity();
            Put<PanelComponent>(plate);
            world->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(
                plate, {&game->CreateObject("Falling")->transform()}); // no hinge holds it
        }
        // Kept outside the block so that the hinge can be checked again after the frames have run.
        engine::HingeJoint2D* swingHinge = nullptr;
        if (c.swingingPanel || c.stillPanel) {
            // Hinged to the world a unit off its middle, held level, gravity swings it down; hinged
            // at its middle it hangs still.
            engine::GameObject* o = game->CreateObject("Swinging");
            o->AddComponent<engine::Rigidbody2D>();
            o->AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
            auto& hinge = o->AddComponent<engine::HingeJoint2D>();
            // An anchor a unit from the middle lets gravity turn the plate. At 0 the weight hangs
            // on the pin itself and nothing moves, so such a plate does not delay the fail.
            hinge.anchor = engine::Vec2{c.swingingPanel ? 1.f : 0.f, 0};
            hinge.ConnectToWorld();
            swingHinge = &hinge;
            const ecs::Entity plate = world->CreateEntity();
            Put<PanelComponent>(plate);
            world->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Set(plate, {&o->transform()});
        }
        // The answers stay as put: no cover test runs here.
        Frames(FramesFor(LastScrewCheckSystem::Delay) + 2);
        // Confirms that the plate is still held, so a swinging plate is not mistaken for one that
        // came off and fell.
        if (swingHinge) {
            EXPECT_TRUE(swingHinge->isHolding()) << "it hangs on its hinge, and swings";
        }
        // In the cases left out here something on the board is still moving, so the cover requests
        // are not expected.
        if (!c.turning && !c.fallingPanel && !c.keyFlying && !c.swingingPanel) {
            for (ecs::Entity e : free)
                EXPECT_TRUE(Has<BlockCheckComponent>(e)); // every selectable screw is asked
        }
        if (!c.fail) {
            EXPECT_TRUE(installer->results.fails.empty());
            continue;
        }
        ASSERT_EQ(installer->results.fails.size(), 1u);
        EXPECT_EQ(installer->results.fails[0], *c.fail);
    }
}

TEST_F(Boxes, ALevelSendsOneResultOnly) {
    // Stuck and out of slots at once: the stuck check goes first, the second trigger is dropped.
    SetState(LevelState::Started);
    // An open box, one taken holding slot and two screws with no cover answer meet the conditions
    // of both fails together.
    Put<ColorSlotModuleComponent>(world->CreateEntity());
    const ecs::Entity holding = world->CreateEntity();
    Put<GenericSlotComponent>(holding);
    Put<SlotOccupiedComponent>(holding);
    for (int i = 0; i < 2; ++i)
        Put<ScrewComponent>(world->CreateEntity());
    world->GetPool<LevelDataInjectedComponent>().Add(level);
    // Long enough for both checks to have run out their delays, so a second result would have been
    // sent by now.
    Frames(FramesFor(2));
    ASSERT_EQ(installer->results.fails.size(), 1u);
    EXPECT_EQ(installer->results.fails[0], FailType::ShutterLast);
    EXPECT_EQ(installer->results.successes, 0);
    // The sending functions report false once a level has its result, whatever kind the second one
    // is.
    EXPECT_FALSE(SendLevelSuccess(*world));
    EXPECT_FALSE(SendLevelFail(*world, FailType::BombExploded));
    Frames(2);
    EXPECT_EQ(installer->results.fails.size(), 1u);
    EXPECT_EQ(installer->results.successes, 0);
}

// The level's slots stand at -2 to 2. The first extra slot goes 1.2 beyond the right end to 3.2,
// the second beyond the left end to -3.2, and the third to the right again at 4.4.
TEST_F(Boxes, ExtraHoldingSlotsGrowTheRowAtAlternateEnds) {
    LoadLevel(kThreeBoxes); // five holding slots at x -2..2
    Frames(2);
    // Three purchases wait in the same frame, so each has to count the slots made just before it,
    // or they would land on one spot.
    for (int i = 0; i < 3; ++i)
        Put<NewSlotPurchasedComponent>(world->CreateEntity());
    Frames(1);
    std::vector<float> extraX;
    for (ecs::Entity e : All<GenericSlotComponent, BonusSlotComponent>()) {
        extraX.push_back(Where(e).x);
        EXPECT_EQ(Get<GenericSlotComponent>(e).order, kBonusSlotOrder);
        EXPECT_FALSE(Has<SlotOccupiedComponent>(e));
        EXPECT_NEAR(Where(e).y, 6, 1e-4);
    }
    ASSERT_EQ(extraX.size(), 3u);
    EXPECT_NEAR(extraX[0], 3.2f, 1e-4);
    EXPECT_NEAR(extraX[1], -3.2f, 1e-4);
    EXPECT_NEAR(extraX[2], 4.4f, 1e-4);
    // Adds 1 for every used-up mark of the matching item type, so one mark per purchase gives 3.
    std::size_t spent = 0;
    for (ecs::Entity e : All<PowerUpUsedComponent>())
        spent += Get<PowerUpUsedComponent>(e).type == Ravi::ItemType::BonusSlot;
    EXPECT_EQ(spent, 3u);
    EXPECT_TRUE(All<NewSlotPurchasedComponent>().empty());
    EXPECT_TRUE(All<SpawnNewSlotComponent>().empty());

    // Unlocking frees a taken holding slot.
    const ecs::Entity slot = All<GenericSlotComponent>().at(0);
    Put<SlotOccupiedComponent>(slot);
    Put<UnlockComponent>(slot);
    Frames(1);
    // The request has to go together with the taken mark; left in place, it would free the slot
    // again later.
    EXPECT_FALSE(Has<SlotOccupiedComponent>(slot));
    EXPECT_FALSE(Has<UnlockComponent>(slot));
}

// Follows the blue box from waiting, through being open beside the red one, to being the active
// box. It then tries to open an extra box when none is left behind the active one.
TEST_F(Boxes, TheExtraBoxOpensBesideTheActiveOneAndBecomesTheActiveBoxAtTheChange) {
    LoadLevel(kThreeBoxes);
    Settle();
    const ecs::Entity red = Box(0), blue = Box(1);
    enginetest::LogCapture log;
    Put<BonusModuleActivateComponent>(world->CreateEntity());
    Frames(1);
    EXPECT_TRUE(Has<BonusModuleComponent>(blue));
    Frames(1);
    EXPECT_TRUE(Has<ActiveComponent>(blue)); // active while it slides into place
    EXPECT_TRUE(Has<SlotReadyComponent>(SlotOf(blue, 0)));
    // A second request while an extra box is open must be refused with a log line, and the count
    // further down shows that it costs nothing.
    Put<BonusModuleActivateComponent>(world->CreateEntity());
    Settle();
    EXPECT_TRUE(log.Contains("Bonus module already active"));
    // The pair stands centred on x 0, the extra box on the left, gap apart.
    const float gap = installer->setting.gapBetweenBonusSlotModules;
    const float wr = Get<ColorSlotModuleComponent>(red).width, wb = Get<ColorSlotModuleComponent>(blue).width;
    // The left edge of the pair. With widths 3 for red and 2 for blue and a gap of 1, it is -3:
    // blue is centred at -2, red at 1.5, and the pair reaches from -3 to 3.
    const float left = -(wr + wb + gap) / 2;
    EXPECT_NEAR(Where(blue).x, left + wb / 2, 1e-4);
    EXPECT_NEAR(Where(red).x, left + wb + gap + wr / 2, 1e-4);
    std::size_t spent = 0;
    for (ecs::Entity e : All<PowerUpUsedComponent>())
        spent += Get<PowerUpUsedComponent>(e).type == Ravi::ItemType::BonusModule;
    EXPECT_EQ(spent, 1u);

    // Filling the red box ends the pair: blue loses its extra mark, stays active and slides from
    // its side place to the middle.
    Reserve(SlotOf(red, 0));
    Reserve(SlotOf(red, 1));
    Settle();
    EXPECT_EQ(ActiveOrder(), 1);
    EXPECT_FALSE(Has<BonusModuleComponent>(blue));
    EXPECT_TRUE(Has<ActiveComponent>(blue));
    EXPECT_NEAR(Where(blue).x, 0, 1e-4);
    EXPECT_NEAR(Where(red).x, 20, 1e-4);

    // With blue full too, green is the active box and none waits behind it, so there is nothing to
    // open as an extra box.
    Reserve(SlotOf(blue, 0));
    Settle();
    Put<BonusModuleActivateComponent>(world->CreateEntity());
    Frames(1);
    EXPECT_TRUE(log.Contains("Module is last"));
    EXPECT_TRUE(All<BonusModuleComponent>().empty());
}

// A duration of zero or less leaves no time to spread the slide over, so the box has to stand at
// its target after one step.
TEST_F(Boxes, ASlideWithoutLengthEndsInItsFirstStep) {
    for (const float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        TearDown();
        SetUp();
        // Set after SetUp, which makes a new installer with fresh settings, and before the level
        // loads and its opening slides begin.
        installer->setting.moduleMoveDuration = duration;
        installer->setting.bonusModuleMoveDuration = duration;
        LoadLevel(kThreeBoxes);
        Frames(2); // made and placed, then the first step of the opening slides
        EXPECT_FALSE(Has<ModuleMoveComponent>(Box(0)));
        EXPECT_NEAR(Where(Box(0)).x, 0, 1e-4);
        EXPECT_NEAR(Where(Box(1)).x, kScreenLeft, 1e-4);
        Frames(1);
        Put<BonusModuleActivateComponent>(world->CreateEntity());
        Frames(3); // opened, laid out, slid
        // The slides of the extra box pair use their own component and their own duration, so they
        // are checked apart from the opening slides.
        EXPECT_TRUE(All<ModuleMoveFixedDurationComponent>().empty());
        EXPECT_LT(Where(Box(1)).x, 0);
        EXPECT_GT(Where(Box(0)).x, 0);
    }
}

// Two covers overlap under the pointer and one stands aside, so the test shows that a press
// reaches the whole stack and not just the nearest cover.
TEST_F(Boxes, APointerDownMarksTheHoldingSlotCoversUnderIt) {
    // 100 px per world unit: the screen centre (270, 480) looks at the world origin.
    engine::GameObject* cameraObject = game->CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    // The size is half the height of the view: 9.6 units over 960 pixels give the 100 pixels per
    // unit.
    cameraObject->AddComponent<engine::Camera>().orthographicSize = 4.8f;
    auto cover = [&](const char* name, engine::Vec2 at) {
        engine::GameObject* o = game->CreateObject(name);
        o->transform().SetPosition({at});
        // A cover is one unit wide and high. The one at (0.2, -0.1) spans x from -0.3 to 0.7 and y
        // from -0.6 to 0.4, so it contains the origin; the one at x 3 begins at 2.5.
        o->AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
        o->AddComponent<BonusSlotCoverProvider>();
        return Ravi::Ecs::EntityProvider::Of(*o).entity();
    };
    const ecs::Entity under = cover("under", {0.2f, -0.1f});
    const ecs::Entity also = cover("also", {-0.3f, 0.3f});
    const ecs::Entity aside = cover("aside", {3, 0});
    engine->PushEvent({engine::PlatformEvent::Kind::PointerMove, {270, 480}, 0});
    Frames(2);
    EXPECT_TRUE(All<Game::ManagerSystem::ClickedComponent>().empty()); // no press yet
    // The pointer event moves the pointer without pressing. The press comes from the injected
    // input data, so the two can be tested apart.
    installer->input.mouseButtonDown = true;
    Frames(1);
    EXPECT_TRUE(Has<Game::ManagerSystem::ClickedComponent>(under));
    EXPECT_TRUE(Has<Game::ManagerSystem::ClickedComponent>(also));
    EXPECT_FALSE(Has<Game::ManagerSystem::ClickedComponent>(aside));
}

// Both slots of the red box are reserved in the same frame, so the shape alone decides which icon
// goes.
TEST_F(Boxes, AShapedSlotsIconGoesOnceAScrewIsOnItsWayWhileAPhillipsIconStays) {
    LoadLevel(kThreeBoxes);
    Settle();
    const ecs::Entity red = Box(0); // Phillips, Star
    // Looks the icon up backwards, from the slot its provider points to, and gives an empty entity
    // when no icon belongs to the slot.
    auto iconOf = [&](ecs::Entity slot) {
        for (ecs::Entity e : All<ColorSlotShapeComponent>())
            if (Get<ColorSlotShapeComponent>(e).colorSlotProvider->entity() == slot) return e;
        return ecs::Entity{};
    };
    const ecs::Entity phillips = iconOf(SlotOf(red, 0)), star = iconOf(SlotOf(red, 1));
    ASSERT_TRUE(phillips && star);
    Frames(2);
    EXPECT_FALSE(Has<ShapeRemovedComponent>(star)) << "a free slot keeps its icon";
    Reserve(SlotOf(red, 0));
    Reserve(SlotOf(red, 1));
    Frames(1);
    EXPECT_FALSE(Has<ShapeRemovedComponent>(phillips));
    ASSERT_TRUE(Has<ShapeRemovedComponent>(star));
    const Setting& s = installer->setting;
    // The icon lasts as long as the screw's whole way: one turn out, the flight and one turn in,
    // hence the unscrew time twice.
    EXPECT_FLOAT_EQ(Get<Game::ManagerSystem::DestroyComponent>(star).time,
                    s.screwMoveDuration + 2 * s.screwUnscrewDuration);
}

/*
 * Feeds made-up pointer events to an engine holding one small scene and checks what the
 * InputSystem writes into the shared InputData: press, hold and release flags, the drag delta and
 * the plane projections. A test calls Install, which starts a world through InputInstaller, then
 * Frame, which queues events and runs one engine step, and then reads the record through input().
 * Install has to come first, because input() and world() dereference pointers it fills. Two
 * parameterised suites share the fixture, one for pointer sequences and one for tags that block
 * recording. The last tests start without InputData and read the log.
 */
#include "common/input/InputSystem.h"

#include "common/input/InputBlockTags.h"
#include "ecs/ravi/BaseInstaller.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Camera.h"
#include "engine/EngineTestSupport.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/UiEvents.h"
#include "frame/groups/SystemFactory.h"

#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using Game::ManagerSystem::InputData;
using Game::ManagerSystem::InputSystem;
using Kind = engine::PlatformEvent::Kind;

namespace {

// 100 px per world unit; the screen centre (270, 480) looks at world (2, 1). A 200x100 UI button
// sits at the screen centre.
const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [2, 1, -10]},
   "components": [{"type": "Camera", "orthographicSize": 4.8}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
   "children": [{"name": "Play", "rect": {"sizeDelta": [200, 100]},
                 "components": [{"type": "Image"}, {"type": "Button"}]}]}
]})";

// Drives a world the way a scene's installer does: InputData registered, InputSystem made by the
// system factory under its list name.
class InputInstaller : public Ravi::Ecs::BaseInstaller {
public:
    // Both switches are read while the installer starts, so they have to be set before its object
    // becomes active.
    bool withInputData = true;
    bool strictWiring = false; // as the game's scenes in the test build
    // Borrowed pointers for the tests to look through. input stays null when withInputData is
    // false.
    InputData* input = nullptr;
    InputSystem* system = nullptr;

protected:
    void InjectInit() override {
        if (withInputData) input = AddInjection(std::make_unique<InputData>());
    }
    void SystemsInit() override {
        auto group = World()->CreateSystemsGroup();
        // The cast is unchecked, so the list name must keep producing an InputSystem. The raw
        // pointer stays good after the group is moved into the world, since only the ownership of
        // the group changes hands.
        system = static_cast<InputSystem*>(group->AddSystem(frame::SystemFactory::Create("InputSystem")));
        World()->AddSystemsGroup(0, std::move(group));
    }
    bool WiringFaultsFail() const override { return strictWiring; }
};

// One pointer event in screen pixels, with x growing to the right and y growing downwards.
struct Pointer {
    Kind kind;
    float x, y;
};

// Member order matters: env_ is constructed before the engine, and the engine before the scene
// that is created in it. TearDown drops the engine while env_ is still alive, and from then on
// scene and installer must not be used.
class InputTest : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;

    void SetUp() override { engine::Document::Parse(kScene, "input.json")->InstantiateInScene(*scene); }
    void TearDown() override { engine.reset(); }

    // An installer set up before it is enabled, as a scene file would.
    InputInstaller& Install(bool withInputData = true, bool strictWiring = false) {
        // The object is switched off while the component is added, so the installer does not start
        // with its default switches. Turning it on at the end runs InjectInit and SystemsInit with
        // the chosen ones, which is why input() works straight after Install.
        engine::GameObject* root = scene->CreateObject("installer");
        root->SetActive(false);
        installer = &root->AddComponent<InputInstaller>();
        installer->withInputData = withInputData;
        installer->strictWiring = strictWiring;
        root->SetActive(true);
        return *installer;
    }
    // Events are queued in order and then handled by a single step, so everything in one call
    // counts as the same frame. An empty list gives a quiet frame, which shows what carries over
    // from the one before.
    void Frame(const std::vector<Pointer>& events = {}) {
        for (const Pointer& p : events)
            engine->PushEvent({p.kind, {p.x, p.y}, 0});
        engine->StepFrame();
    }
    // Valid only after an Install that registered InputData; otherwise the pointer behind it is
    // null.
    InputData& input() { return *installer->input; }
    ecs::World& world() { return *installer->World(); }

    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("input");
    InputInstaller* installer = nullptr;
};

// Compares each component within 1e-4, since projections are computed in floats. A NaN fails the
// check, and an expected value of {} means no movement or the origin.
void ExpectVec(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// The state expected after a frame: held is compared with mouseButton, delta with mouseDelta.
struct Seen {
    bool down, held, up;
    engine::Vec3 delta;
};
struct FrameStep {
    std::vector<Pointer> events;
    Seen seen;
};
struct ButtonCase {
    std::string name;
    std::vector<FrameStep> frames;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonCases : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonCases, FlagsAndDeltaFollowThePointerFrameByFrame) {
    Install();
    // The frames run in one world without a reset, so each expectation also depends on the steps
    // before it. The index in the message tells which frame went wrong.
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i) {
        const FrameStep& step = GetParam().frames[i];
        Frame(step.events);
        const std::string at = "frame " + std::to_string(i);
        EXPECT_EQ(input().mouseButtonDown, step.seen.down) << at;
        EXPECT_EQ(input().mouseButton, step.seen.held) << at;
        EXPECT_EQ(input().mouseButtonUp, step.seen.up) << at;
        ExpectVec(input().mouseDelta, step.seen.delta, at);
    }
}

// The delta is the change since the last recorded frame, not per event: from (130, 160), moves to
// (140, 160) and (150, 170) in one frame give (20, 10). The first frame of a press starts the
// measuring, so its delta is zero even when the pointer travels 60 px before a release in that
// same frame. A new press at (300, 400) forgets the earlier one at (100, 100), and a move to (305,
// 400) yields (5, 0).
INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonCases,
    ::testing::Values(
        ButtonCase{"PressHoldDragRelease",
                   {{{{Kind::PointerDown, 100, 200}}, {true, true, false, {}}},
                    {{}, {false, true, false, {}}},
                    {{{Kind::PointerMove, 130, 160}}, {false, true, false, {30, -40, 0}}},
                    {{{Kind::PointerMove, 140, 160}, {Kind::PointerMove, 150, 170}},
                     {false, true, false, {20, 10, 0}}},
                    {{}, {false, true, false, {}}},
                    {{{Kind::PointerUp, 150, 170}}, {false, false, true, {}}},
                    {{}, {false, false, false, {}}}}},
        ButtonCase{
            "PressAndReleaseInOneFrameSetAllThreeWithNoDelta",
            {{{{Kind::PointerMove, 10, 10}}, {false, false, false, {}}},
             {{{Kind::PointerDown, 100, 200}, {Kind::PointerMove, 160, 260}, {Kind::PointerUp, 160, 260}},
              {true, true, true, {}}},
             {{}, {false, false, false, {}}}}},
        ButtonCase{"MovingWithoutPressingRecordsNothing",
                   {{{{Kind::PointerMove, 10, 10}}, {false, false, false, {}}},
                    {{{Kind::PointerMove, 90, 40}}, {false, false, false, {}}}}},
        ButtonCase{"ASecondPressMeasuresFromItsOwnStart",
                   {{{{Kind::PointerDown, 100, 100}}, {true, true, false, {}}},
                    {{{Kind::PointerUp, 100, 100}}, {false, false, true, {}}},
                    {{{Kind::PointerDown, 300, 400}}, {true, true, false, {}}},
                    {{{Kind::PointerMove, 305, 400}}, {false, true, false, {5, 0, 0}}}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

struct BlockCase {
    std::string name;
    // Hides the tag type behind a plain function, so one test body can serve tags of different
    // component types.
    std::function<void(ecs::World&, ecs::Entity)> add;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockCases : public InputTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockCases, WhileTheTagExistsNothingIsRecordedAndTheDeltaResumesFromTheLastRecord) {
    Install();
    // A press and a 10 px drag leave a recorded position of (110, 100) and a delta of (10, 0), the
    // two values followed through the rest of the test.
    Frame({{Kind::PointerDown, 100, 100}});
    Frame({{Kind::PointerMove, 110, 100}});
    ASSERT_TRUE(input().mouseButton);

    const ecs::Entity blocker = world().CreateEntity();
    GetParam().add(world(), blocker);
    Frame({{Kind::PointerMove, 150, 130}});
    EXPECT_FALSE(input().mouseButtonDown || input().mouseButton || input().mouseButtonUp);
    // Blocking clears the flags but leaves the delta alone, so a reader has to look at the flags
    // before it uses the delta.
    ExpectVec(input().mouseDelta, {10, 0, 0}, "kept from the last recorded frame");
    Frame({{Kind::PointerUp, 150, 130}});
    Frame({{Kind::PointerDown, 200, 200}});
    EXPECT_FALSE(input().mouseButtonDown || input().mouseButton || input().mouseButtonUp)
        << "a tap under the block is lost";

    // The tag goes with its entity. The finger has been down since (200, 200), so the hold is seen
    // again, but the press itself fell in a blocked frame and is not reported late. The delta
    // spans the whole gap: 230 - 110 = 120 and 240 - 100 = 140.
    world().RemoveEntity(blocker);
    Frame({{Kind::PointerMove, 230, 240}});
    EXPECT_FALSE(input().mouseButtonDown);
    EXPECT_TRUE(input().mouseButton);
    ExpectVec(input().mouseDelta, {120, 140, 0}, "measured from (110, 100), the last recorded position");
}

// The lambda captures nothing; the tag type is fixed when the template is instantiated.
template <class Tag> BlockCase Block(std::string name) {
    return {std::move(name), [](ecs::World& w, ecs::Entity e) { w.GetPool<Tag>().Add(e); }};
}

// The given name becomes the suffix of the test name, so it has to be unique within the suite and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, BlockCases,
                         ::testing::Values(Block<common::InputBlockComponent>("LevelDecided"),
                                           Block<common::BombExplodedComponent>("BombExploded"),
                                           Block<common::TimerWarningShowingComponent>("TimerWarning")),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(InputTest, RecordingIsSwitchedOnAtAwakeAndOffMeansNoFlags) {
    Install();
    // Registering InputData does not start the recording. The first frame does, early enough for a
    // press in that same frame to count.
    EXPECT_FALSE(input().isActive);
    Frame({{Kind::PointerDown, 100, 100}});
    EXPECT_TRUE(input().isActive);
    EXPECT_TRUE(input().mouseButtonDown);

    // Turned off in the middle of a press: the release is not reported, and neither is the next
    // press.
    input().isActive = false;
    Frame({{Kind::PointerUp, 100, 100}});
    EXPECT_FALSE(input().mouseButtonUp);
    Frame({{Kind::PointerDown, 100, 100}});
    EXPECT_FALSE(input().mouseButtonDown || input().mouseButton);
}

TEST_F(InputTest, ThePointerProjectsThroughTheMainCameraOntoAPlane) {
    Install();
    // An orthographic size of 4.8 covers 9.6 units over 960 px, hence 100 px per unit. The point
    // is 100 px right of and 100 px above the centre, so it lands at (2 + 1, 1 + 1). Orthographic
    // rays are parallel, which is why the plane at z = 5 gives the same x and y.
    Frame({{Kind::PointerDown, 370, 380}});
    ExpectVec(input().GetWorldPositionZ(0), {3, 2, 0}, "board plane");
    ExpectVec(input().GetWorldPositionZ(5), {3, 2, 5}, "a plane behind the board");

    // Now 150 px right of the centre and 100 px below it: (2 + 1.5, 1 - 1). The screen's y grows
    // downwards and the world's upwards, so a drag down the screen is negative on the plane.
    Frame({{Kind::PointerMove, 420, 580}});
    ExpectVec(input().GetWorldPositionZ(0), {3.5f, 0, 0}, "after the drag");
    ExpectVec(input().GetWorldPositionDeltaZ(0), {0.5f, -2, 0}, "the drag on the plane");

    // The camera looks straight along z: its rays never meet an x or y plane.
    EXPECT_FALSE(std::isfinite(input().GetWorldPositionX(0).x));
    EXPECT_FALSE(std::isfinite(input().GetWorldPositionDeltaY(0).y));
}

TEST_F(InputTest, WithoutAMainCameraAProjectionSaysSoAndGivesTheOrigin) {
    Install();
    Frame({{Kind::PointerDown, 370, 380}});
    // The camera goes only after the press has been recorded, so the projections fail for want of
    // a camera and not of a pointer position.
    scene->Find("Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
    enginetest::LogCapture log;
    ExpectVec(input().GetWorldPositionZ(0), {}, "no camera");
    ExpectVec(input().GetWorldPositionDeltaZ(0), {}, "no camera");
    EXPECT_TRUE(log.Contains("no main camera"));
}

TEST_F(InputTest, IsOnUIOverTheButtonButTheTouchIsStillRecorded) {
    Install();
    // The centre of the button, which covers 170 to 370 across and 430 to 530 down. The later move
    // to y = 100 leaves it with the finger still down.
    Frame({{Kind::PointerDown, 270, 480}});
    EXPECT_TRUE(input().IsOnUI());
    EXPECT_TRUE(input().mouseButtonDown) << "readers, not the recorder, ignore touches on the interface";

    Frame({{Kind::PointerMove, 270, 100}});
    EXPECT_FALSE(input().IsOnUI());
    EXPECT_TRUE(input().mouseButton);
}

TEST_F(InputTest, WithoutInputDataTheSystemSaysSoAndRuns) {
    // Capturing starts before Install so that messages written during the start are caught too.
    enginetest::LogCapture log;
    InputInstaller& i = Install(false);
    Frame({{Kind::PointerDown, 100, 100}});
    Frame({{Kind::PointerUp, 100, 100}});
    EXPECT_TRUE(log.Contains("no InputData"));
    EXPECT_TRUE(
        log.Contains("InputSystem is left with an empty Ravi::Ecs::Inject<Game::ManagerSystem::InputData>"));
    // The injected handle tests false when nothing was registered; both frames above ran with it
    // empty.
    EXPECT_FALSE(i.system->_inputData);
}

// In the test build a missing shared object stops the scene's start: no world runs, and the log
// names the system and the object.
TEST_F(InputTest, InTheTestBuildAMissingInputDataFailsTheSceneStartNamingBoth) {
    if (!Ravi::Ecs::kTestBuild) GTEST_SKIP() << "the player's build logs and carries on";
    enginetest::LogCapture log;
    InputInstaller& i = Install(false, true);
    // With strict wiring the installer ends up without a world, so the world() helper cannot be
    // used here.
    EXPECT_EQ(i.World(), nullptr);
    EXPECT_TRUE(log.Contains("wiring faults: Game::ManagerSystem::InputSystem is left with an empty "
                             "Ravi::Ecs::Inject<Game::ManagerSystem::InputData>"));
    Frame({{Kind::PointerDown, 100, 100}}); // the frames go on without the scene's world
}

} // namespace

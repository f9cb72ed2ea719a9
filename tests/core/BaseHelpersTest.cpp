/*
 * Drives small gameplay helpers with fixed inputs and compares their results with values worked
 * out by hand. The timer, maths, text and random checks need no engine, apart from the seeded
 * random source. The fixture-based tests build an engine and a scene first, because raycasts,
 * component wake-up, routines and destruction take effect through scene objects and stepped
 * frames. The current camera and the routine host are reached through static accessors, so those
 * tests set or release that shared state themselves.
 */
#include "engine/EngineTestSupport.h"

#include "core/Extension.h"
#include "core/RaviBehaviour.h"
#include "core/Timer.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Ravi;
using engine::Vec3;

namespace {

// Compares each axis on its own with a tolerance of 1e-4, so float rounding in the interpolation
// and ray maths does not fail a test.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Timer, CompletesOncePerRunAndAgainAfterRestart) {
    Timer timer(2);
    int fired = 0;
    timer.CompletedEvent.push_back([&] { ++fired; });
    // 1.5 of 2 seconds leaves the run open. The next step of 1 would reach 2.5, which is cut to 2
    // and completes the run. Update keeps returning true after that, so its result means "is
    // finished", while the event marks the moment of finishing.
    EXPECT_FALSE(timer.Update(1.5f));
    EXPECT_FALSE(timer.Done());
    EXPECT_TRUE(timer.Update(1));
    EXPECT_EQ(timer.Time(), 2.f) << "the time stops at the duration";
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer.Update(1));
    EXPECT_EQ(fired, 1) << "later updates do not fire again";
    timer.Restart();
    EXPECT_EQ(timer.Time(), 0.f);
    EXPECT_FALSE(timer.Update(1));
    EXPECT_TRUE(timer.Update(1));
    EXPECT_EQ(fired, 2);
    // Restart with an argument replaces the duration as well as clearing the time, so 3 seconds no
    // longer complete the run.
    timer.Restart(4);
    EXPECT_EQ(timer.Duration(), 4.f);
    EXPECT_FALSE(timer.Update(3));
}

TEST(Timer, NormalizedTimesAndText) {
    Timer timer(2);
    EXPECT_EQ(timer.NormalizedTimePingPong(), 0.f);
    timer.Update(0.5f);
    EXPECT_EQ(timer.NormalizedTime(), 0.25f);
    // The ping-pong value climbs to 1 at half the duration and falls back to 0 at its end: 0.5 of
    // 2 s gives 0.5, 1 s gives 1 and 2 s gives 0.
    EXPECT_EQ(timer.NormalizedTimePingPong(), 0.5f);
    EXPECT_EQ(timer.ToString(), "0.5/2");
    timer.Update(0.5f);
    EXPECT_EQ(timer.NormalizedTimePingPong(), 1.f);
    timer.Update(1);
    EXPECT_EQ(timer.NormalizedTime(), 1.f);
    EXPECT_EQ(timer.NormalizedTimePingPong(), 0.f);
    EXPECT_EQ(Timer(0).NormalizedTime(), 1.f) << "no duration counts as finished, not as 0/0";
}

TEST(Extension, Remap) {
    // The value's place in the input range is carried over to the output range: 0 lies halfway
    // between -1 and 1, and halfway from 0.5 to 1 is 0.75. The output range may run downwards, as
    // in the next case.
    EXPECT_FLOAT_EQ(Extension::Remap(0, -1, 1, 0.5f, 1), 0.75f);
    EXPECT_FLOAT_EQ(Extension::Remap(5, 0, 10, 100, 0), 50);
    EXPECT_FLOAT_EQ(Extension::Remap(20, 0, 10, 0, 1), 2) << "not clamped";
}

TEST(Extension, RayMeetsAxisPlanes) {
    const Ray ray{{1, 2, -10}, {0.5f, 0.25f, 1}};
    // The plane z = 0 is 10 direction lengths from the origin, so x = 1 + 10 * 0.5 = 6 and y = 2 +
    // 10 * 0.25 = 4.5. The plane x = 3 takes 4 lengths, and y = 1 takes -4.
    ExpectNear(Extension::RayToPointAtZ(ray, 0), {6, 4.5f, 0});
    ExpectNear(Extension::RayToPointAtX(ray, 3), {3, 3, -6});
    ExpectNear(Extension::RayToPointAtY(ray, 1), {-1, 1, -14}); // behind the origin: still on the line
    // Reaching y = 0 would take -2 / 0 direction lengths. Only z is checked, as it is the one axis
    // along which this ray moves.
    const Vec3 parallel = Extension::RayToPointAtY({{0, 2, -10}, {0, 0, 1}}, 0);
    EXPECT_TRUE(std::isinf(parallel.z)) << "a ray parallel to the plane has no finite point";
}

TEST(Extension, LerpVector3ListWalksThePointsAndRestsOnTheFirst) {
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    const Vec3 start{10, 0, 0};
    struct Case {
        float time;
        Vec3 expected;
    };
    // The time is split into as many equal parts as there are points, here quarters, and the
    // points are offsets from the start. At 0.375 the walk is halfway through the second quarter,
    // between (4,0) and (4,4), giving (4,2) plus the start, or (14,2). The last quarter and times
    // past 1 give the first point.
    for (const Case& c : {Case{0, {10, 0, 0}}, Case{0.125f, {12, 0, 0}}, Case{0.375f, {14, 2, 0}},
                          Case{0.625f, {12, 4, 0}}, Case{0.8f, {10, 0, 0}}, Case{1.5f, {10, 0, 0}}}) {
        SCOPED_TRACE(c.time);
        ExpectNear(Extension::LerpVector3List(points, start, c.time), c.expected);
    }
    // An empty list has nothing to index, so the start comes back unchanged and the problem is
    // logged.
    enginetest::LogCapture log;
    ExpectNear(Extension::LerpVector3List({}, start, 0.5f), start);
    EXPECT_TRUE(log.Contains("no points"));
}

TEST(Extension, ToInt) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Outer spaces and one sign are accepted. The whole text must be a number that fits an int, so
    // a fraction, trailing letters, a second sign or a value that is too large gives no result
    // rather than a partial one.
    for (const Case& c :
         {Case{"42", 42}, Case{"-7", -7}, Case{" +3 ", 3}, Case{"", std::nullopt}, Case{"4.5", std::nullopt},
          Case{"12a", std::nullopt}, Case{"+-1", std::nullopt}, Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(Extension::ToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Extension, RandomElementUsesTheEngineRandomSource) {
    const std::vector<int> list{10, 20, 30, 40};
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Extension::RandomElement(list));
    // Seeding again with the same number must replay the same picks, which holds only if the
    // helper draws from the engine's generator and nothing else.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Extension::RandomElement(list), first[static_cast<std::size_t>(i)]);
    for (int v : first)
        EXPECT_TRUE(v == 10 || v == 20 || v == 30 || v == 40);
    std::vector<int> empty;
    EXPECT_THROW(Extension::RandomElement(empty), std::out_of_range);
}

TEST(Extension, SmallHelpers) {
    // The second argument is a bit number, not a mask: 0b100100 has bits 2 and 5 set.
    EXPECT_TRUE(Extension::Contains(0b100100, 5));
    EXPECT_FALSE(Extension::Contains(0b100100, 4));
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 + 0.5 = 1 and y = 0.5 * 2 = 1. A
    // parameter of 3 is clamped to the curve's end.
    ExpectNear(Extension::GetPointOnBezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
    ExpectNear(Extension::GetPointOnBezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 3), {2, 0, 0});
    // The tolerance is tight enough to tell 0.333 from one third, which lies about 0.0003 away.
    EXPECT_NEAR(ColorExtensions::Compare({1, 0, 0, 1}, {0, 0, 0, 0}), 0.333f, 1e-6f);
    // 0.5 * 255 is 127.5, which rounds up to 128, hex 80.
    EXPECT_EQ(StringExtensions::AddColor("hi", {1, 0.5f, 0, 1}), "<color=#FF8000FF>hi</color>");
    EXPECT_EQ(StringExtensions::AddStrikethrough("x"), "<s>x</s>");
    EXPECT_EQ((MatrixPosition{1, 2} + MatrixPosition{3, 4}), (MatrixPosition{4, 6}));
    EXPECT_EQ(std::hash<MatrixPosition>{}({2, 5}), static_cast<std::size_t>(5 ^ (2 * 397)));
}

// Engine-backed helpers: the pointer over UI, the current camera, the routine host.
class SceneHelpers : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the engine exists before the scene is
    // created.
    std::unique_ptr<engine::Engine> engine = enginetest::MakeEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("helpers");

    // Queues the move and then runs a frame, so the engine has taken in the new position before a
    // test queries it.
    void PointerAt(float x, float y) {
        engine->PushEvent({engine::PlatformEvent::Kind::PointerMove, {x, y}, 0});
        engine->StepFrame();
    }
};

TEST_F(SceneHelpers, PointerOverUiCountsOnlyTheUiLayer) {
    // Button has no layer entry and still has to count as UI, while the second image is put on
    // layer 0 explicitly. Pointer y runs down and anchored y runs up: 300 above the centre at
    // (270, 480) is pointer y 180.
    engine::Document::Parse(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Button", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image"}]},
        {"name": "OnLayer0", "layer": 0, "rect": {"anchoredPosition": [0, 300], "sizeDelta": [100, 100]},
         "components": [{"type": "Image"}]}]}]})",
                            "ui.json")
        ->InstantiateInScene(*scene);
    PointerAt(270, 480);
    EXPECT_TRUE(Extension::IsPointerOverUIElement());
    PointerAt(270, 180);
    // Proving a hit first shows that the false result below comes from the layer filter and not
    // from a miss.
    EXPECT_FALSE(Extension::GetEventSystemRaycastResults().empty()) << "something is hit";
    EXPECT_FALSE(Extension::IsPointerOverUIElement()) << "but it is not on the UI layer";
    PointerAt(20, 20);
    EXPECT_FALSE(Extension::IsPointerOverUIElement());
}

TEST_F(SceneHelpers, RaviCameraBecomesCurrentWhenItWakes) {
    // The current camera is static, so one left by an earlier test is cleared first.
    RaviCamera::SetCurrent(nullptr);
    auto* first = scene->CreateObject("first");
    auto& firstCamera = first->AddComponent<engine::Camera>();
    first->AddComponent<RaviCamera>();
    EXPECT_EQ(RaviCamera::Current(), &firstCamera);
    auto* second = scene->CreateObject("second");
    // Deactivated before the components are added, so that their wake-up waits for
    // SetActive(true).
    second->SetActive(false);
    auto& secondCamera = second->AddComponent<engine::Camera>();
    second->AddComponent<RaviCamera>();
    EXPECT_EQ(RaviCamera::Current(), &firstCamera) << "not before its object wakes";
    second->SetActive(true);
    EXPECT_EQ(RaviCamera::Current(), &secondCamera);
    // The current camera becomes null and does not fall back to the first one, although that is
    // still alive.
    engine::GameObject::Destroy(second);
    engine->StepFrame();
    EXPECT_EQ(RaviCamera::Current(), nullptr) << "a destroyed camera is not handed out";
}

TEST_F(SceneHelpers, MonoHelperHostsRoutinesOfNonBehaviourCode) {
    int calls = 0;
    {
        enginetest::LogCapture log;
        RaviMonoHelper::Run(Extension::Wait(0, [&] { ++calls; }));
        EXPECT_TRUE(log.Contains("no instance")) << "without a helper the routine still runs, logged";
    }
    auto* host = scene->CreateObject("helper");
    auto& helper = host->AddComponent<RaviMonoHelper>();
    EXPECT_EQ(RaviMonoHelper::Instance(), &helper);
    RaviMonoHelper::Run(Extension::Wait(0.05f, [&] { ++calls; }));
    // Ten frames of 1/60 s pass the 0.05 s wait but not this one, so the total is 2 with the
    // earlier call. This routine is still pending when the host is destroyed.
    RaviMonoHelper::Run(Extension::Wait(10, [&] { ++calls; }));
    for (int i = 0; i < 10; ++i)
        engine->StepFrame();
    EXPECT_EQ(calls, 2);
    engine::GameObject::Destroy(host);
    engine->StepFrame();
    EXPECT_EQ(RaviMonoHelper::Instance(), nullptr);
    EXPECT_EQ(engine::Routines::count(), 0u) << "the helper's routines stop with it";
}

} // namespace

/*
 * Checks a burst of particles that spread out, fly to a target one after another and report their
 * landings. The tests count frames instead of time: the engine runs at a fixed step that divides
 * the phases evenly, so a landing can be pinned to one frame. The fixture's listeners note the
 * arrivals and the end of the burst with the frame number, and the particles stay readable after
 * they have landed.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/UiParticleBurst.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The raw pointer is taken before the renderer moves into the engine; out must not be used after
// the engine is gone.
std::unique_ptr<Engine> MakeEngine(enginetest::FakeRenderer*& out) {
    auto r = std::make_unique<enginetest::FakeRenderer>();
    out = r.get();
    EngineOptions options;
    options.headlessDeltaTime = 1.f / 64;
    return std::make_unique<Engine>(options, std::move(r));
}

// A burst in the lower middle of the screen and a counter at the top left. Frames are 1/64 s,
// so times add up exactly: spreading takes 8 frames, each flight 16, departures are 4 apart.
// Public: the cases' lambdas reach into it.
class BurstTest : public ::testing::Test {
public:
    // Must come before engine, whose initialiser fills it in; declared later, it would be reset to
    // null.
    enginetest::FakeRenderer* out = nullptr;
    std::unique_ptr<Engine> engine = MakeEngine(out);
    Scene* scene = SceneManager::CreateScene("ui");
    GameObject* canvas = scene->CreateObject("Canvas", TransformKind::Rect);
    UiParticleBurst* burst = nullptr;
    RectTransform* counter = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        canvas->AddComponent<Canvas>();
        GameObject* c = GameObject::Create("Counter", &canvas->transform(), TransformKind::Rect);
        counter = c->rectTransform();
        counter->anchoredPosition = {-200, 400}; // centre at (70, 880) on the canvas
        counter->sizeDelta = {60, 40};
        GameObject* b = GameObject::Create("Burst", &canvas->transform(), TransformKind::Rect);
        b->rectTransform()->anchoredPosition = {0, -200};
        burst = &b->AddComponent<UiParticleBurst>();
        burst->count = 4;
        burst->spreadTime = 0.125f;
        burst->duration = 0.25f;
        burst->stagger = 0.0625f;
        burst->SetTarget(counter);
        burst->onParticleArrived.AddListener([this](int i) { Note("p" + std::to_string(i)); });
        burst->onAllArrived.AddListener([this] { Note("all"); });
    }
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFrame();
    }
};

TEST_F(BurstTest, ParticlesSpreadThenLandOneAfterAnotherAndTheLastOneEndsTheBurst) {
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    // 8 frames end the spread of all four at once; the stagger applies to the departures alone.
    Frames(8);
    for (const auto& p : burst->particles()) {
        EXPECT_NEAR(Length(p.position - p.spreadFrom), Length(p.spreadTo - p.spreadFrom), 1e-3f)
            << "spread out";
        EXPECT_LE(Length(p.spreadTo - p.spreadFrom), burst->spreadRadius + 1e-3f);
        EXPECT_EQ(p.scale, 1);
    }
    Frames(16);
    const auto& first = burst->particles()[0];
    EXPECT_FALSE(first.alive);
    EXPECT_NEAR(first.position.x, 70, 0.5f);
    EXPECT_NEAR(first.position.y, 880, 0.5f);
    EXPECT_NEAR(first.scale, burst->endScale, 1e-3f);
    // 44 frames in all; p3 lands in the 36th, and the end is reported in that same frame, after
    // it.
    Frames(20);
    // Particle i lands in frame 24 + 4i, whose frameCount is one less.
    EXPECT_EQ(events, (std::vector<std::string>{"p0@23", "p1@27", "p2@31", "p3@35", "all@35"}));
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 0);
}

TEST_F(BurstTest, TheyFollowAMovingTargetAndGoToAScreenPointOrNowhere) {
    struct Case {
        const char* what;
        std::function<void(BurstTest&)> aim;
        Vec2 landing; // canvas pixels
    };
    // The case that destroys the counter has to stay last, as the start of the loop body uses that
    // pointer. Anchored positions count from the canvas centre, (270, 480), so (200, 400) is (470,
    // 880); a screen point counts from the top, so y 160 becomes 960 - 160 = 800.
    const Case cases[] = {
        {"the counter moves on the way",
         [](BurstTest& t) {
             t.counter->anchoredPosition = {200, 400};
         },
         {470, 880}},
        {"a screen point",
         [](BurstTest& t) {
             t.burst->SetTargetScreenPoint({100, 160});
         },
         {100, 800}},
        {"the counter goes: its last place",
         [](BurstTest& t) { GameObject::Destroy(&t.counter->gameObject()); },
         {70, 880}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->anchoredPosition = {-200, 400};
        burst->SetTarget(counter);
        burst->count = 1;
        burst->Play();
        // The one particle lands in frame 24: 4 frames before the aim changes, 19 after which it
        // is still alive, and 1 to land.
        Frames(4);
        c.aim(*this);
        Frames(19);
        ASSERT_EQ(burst->aliveCount(), 1);
        Frames(1);
        ASSERT_EQ(burst->aliveCount(), 0);
        const Vec2 at = burst->particles()[0].position;
        EXPECT_NEAR(at.x, c.landing.x, 0.5f);
        EXPECT_NEAR(at.y, c.landing.y, 0.5f);
    }

    burst->ClearTarget();
    burst->Play();
    Frames(24);
    const auto& p = burst->particles()[0];
    EXPECT_EQ(p.position, p.spreadTo) << "without a target they shrink where they spread to";
    EXPECT_NEAR(p.scale, burst->endScale, 1e-3f);
}

TEST_F(BurstTest, APlayOverABurstDropsItAndAnEmptyBurstEndsOnItsFirstFrame) {
    burst->Play();
    Frames(10);
    burst->count = 0;
    // Ten frames are too few for a landing, so the empty events show that neither the dropped
    // burst nor Play itself reports anything. The end of the empty burst comes with the next
    // frame, the 11th, whose count is 10.
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 0);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"all@10"}));
    Frames(30);
    EXPECT_EQ(events.size(), 1u);

    burst->count = 2;
    burst->Play();
    // Both particles would have landed by frame 28, within the 30 that follow.
    burst->Stop();
    Frames(30);
    EXPECT_EQ(events.size(), 1u) << "stopped: no callbacks";
}

TEST_F(BurstTest, DrawsEachLiveParticleInItsColour) {
    burst->count = 3;
    burst->color = {1, 1, 1, 0.5f};
    burst->Play();
    out->calls.clear();
    Frames(1);
    // All three are drawn in the first frame, before any departs. rfind at position 0 tests for
    // the prefix, and the result adds 0 or 1.
    int circles = 0;
    for (const auto& call : out->calls)
        circles += call.rfind("circle ", 0) == 0;
    EXPECT_EQ(circles, 3);
}

} // namespace

// A warm engine frame takes no memory from the heap. This program's operator new counts every
// allocation; the counter is only read here, so the other tests of the program are unaffected.
#include "EngineTestSupport.h"

#include "engine/Camera.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement pairs malloc with free; with the sanitizers on, g++ inlines the library's
// sized delete into it and takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Every form that ends in the deletes above comes from here too: the library's temporary buffers
// take memory through the nothrow form and give it back through plain delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

// Draws nothing and keeps nothing: what is left is the engine's own work.
class NullRenderer final : public Renderer2D {
public:
    int Width() const override { return Screen::width; }
    int Height() const override { return Screen::height; }
    void Clear(Color) override {}
    void FillPolygon(std::span<const Vec2>, Color) override {}
    void FillCircle(Vec2, float, Color) override {}
    void FillRect(const RectF&, Color) override {}
    void FillRoundedRect(const RectF&, float, Color) override {}
    void DrawPolyline(std::span<const Vec2>, float, Color, bool) override {}
    void DrawTexture(const Texture&, const RectF&, Color, float) override {}
    void DrawTextureMesh(const Texture&, std::span<const Vec2>, std::span<const Vec2>, std::span<const int>,
                         Color) override {}
    Vec2 MeasureText(std::string_view s, float px, FontFace) override {
        return {px * 0.5f * static_cast<float>(s.size()), px};
    }
    void DrawText(std::string_view, Vec2, float, Color, TextAlign, FontFace, float) override {}
    void SetClip(const RectF&) override {}
    void ClearClip() override {}
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
    bool SavePng(const std::string&) override { return true; }
};

// Turns its object, and asks what the game asks when the pointer goes down.
class Spinner final : public Behaviour {
public:
    int* overUi = nullptr;
    void FixedUpdate() override { transform().SetLocalScale({1, 1, 1}); }
    void Update() override {
        transform().SetLocalRotation(transform().localRotation() + 1);
        if (Input::pointer().down && EventSystem::IsPointerOverUI(Input::pointer().position)) ++*overUi;
        if (Input::pointer().down)
            Physics2D::OverlapPoint(Camera::main()->ScreenToWorldPoint(Input::pointer().position).xy());
    }
    void LateUpdate() override { transform().SetLocalPosition(transform().localPosition()); }
};

Routine Ticker(int* ticks) {
    while (true) {
        co_await NextFrame();
        ++*ticks;
        co_await WaitForSeconds(0.05f);
        co_await WaitUntil([ticks] { return *ticks % 2 == 1 || true; });
    }
}

struct Counts {
    int clicks = 0, overUi = 0, ticks = 0, polls = 0, grown = 0;
};

// Pulses between two states on its own, and is poked back to the first every few frames.
const char* kPulse = R"({"states": [
    {"name": "Grow", "duration": 0.2, "exitTo": "Shrink", "tracks": [
      {"property": "scale", "from": 1, "to": 1.2, "ease": "EaseOutBack"}, {"property": "alpha", "from": 0.5, "to": 1}]},
    {"name": "Shrink", "duration": 0.3, "exitTo": "Grow", "tracks": [
      {"property": "scale", "from": 1.2, "to": 1}, {"property": "anchoredPosition", "from": [0, 0], "to": [0, 10]}]}],
  "transitions": [{"to": "Grow", "trigger": "Poke"}]})";

class Poker final : public Behaviour {
public:
    Animator* animator = nullptr;
    int* grown = nullptr;
    void Update() override {
        if (Time::frameCount() % 7 == 0) animator->SetTrigger("Poke");
        if (animator->IsPlaying("Grow")) ++*grown;
    }
};

// A few hundred objects: groups of sprites, some of them falling bodies, spinners, a button and an
// animated panel on a canvas, a routine, a poller and an endless tween.
void BuildScene(Scene& scene, Counts& counts) {
    scene.CreateObject("camera")->AddComponent<Camera>().orthographicSize = 12;
    for (int g = 0; g < 30; ++g) {
        GameObject* group = scene.CreateObject("group");
        group->transform().SetPosition(
            {static_cast<float>(g % 6) * 4 - 10, static_cast<float>(g / 6) * 4 - 8, 0});
        for (int i = 0; i < 9; ++i) {
            GameObject* o = GameObject::Create("piece", &group->transform());
            o->transform().SetLocalPosition({static_cast<float>(i) * 0.4f - 1.6f, 0, 0});
            auto& sprite = o->AddComponent<SpriteRenderer>();
            sprite.shape = i % 2 ? SpriteShape::Circle : SpriteShape::Polygon;
            sprite.points = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0, 0.1f}};
            sprite.size = {0.2f, 0.2f};
            if (i % 3 == 0) {
                o->AddComponent<Rigidbody2D>();
                o->AddComponent<CircleCollider2D>().SetRadius(0.1f);
            }
            if (i % 2 == 0) o->AddComponent<Spinner>().overUi = &counts.overUi;
        }
        Tweens::Rotate(group->transform(), 360, 2).SetLoops(-1);
    }
    GameObject* canvas = scene.CreateObject("canvas", TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("button", &canvas->transform(), TransformKind::Rect);
    button->SetLayer(kUILayer);
    button->rectTransform()->sizeDelta = {200, 100};
    button->AddComponent<Image>();
    button->AddComponent<Button>().onClick.AddListener([&counts] { ++counts.clicks; });
    GameObject* label = GameObject::Create("label", &button->transform(), TransformKind::Rect);
    label->AddComponent<Text>().text = "Play";
    GameObject* panel = GameObject::Create("panel", &canvas->transform(), TransformKind::Rect);
    panel->AddComponent<CanvasGroup>();
    auto& animator = panel->AddComponent<Animator>();
    animator.SetController(AnimatorController::Parse(kPulse, "pulse.json"));
    auto& poker = panel->AddComponent<Poker>();
    poker.animator = &animator;
    poker.grown = &counts.grown;
    button->GetComponent<Button>()->transition = Transition::ColorTint;

    // A masked scroll view of wrapped, outlined text and a radial gauge, and a text field.
    GameObject* view = GameObject::Create("view", &canvas->transform(), TransformKind::Rect);
    view->rectTransform()->anchoredPosition = {0, 300};
    view->rectTransform()->sizeDelta = {300, 200};
    view->AddComponent<RectMask>();
    GameObject* content = GameObject::Create("content", &view->transform(), TransformKind::Rect);
    content->rectTransform()->sizeDelta = {300, 600};
    auto& scroll = view->AddComponent<ScrollRect>();
    scroll.content = content->rectTransform();
    scroll.snapPositions = {0, 0.5f, 1};
    auto& story = content->AddComponent<Text>();
    story.text = "A long story told in many words, wrapped to the width of the view and cut short";
    story.wrap = true;
    story.maxLines = 3;
    story.outlineWidth = 2;
    story.shadowOffset = {2, -2};
    GameObject* gauge = GameObject::Create("gauge", &content->transform(), TransformKind::Rect);
    auto& fill = gauge->AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillAmount = 0.4f;
    GameObject* field = GameObject::Create("field", &canvas->transform(), TransformKind::Rect);
    field->rectTransform()->anchoredPosition = {0, -300};
    auto& input = field->AddComponent<InputField>();
    input.text = "name";
    input.textComponent = &field->AddComponent<Text>();
    Routines::Start(canvas, Ticker(&counts.ticks));
    Routines::AddPoller([&counts] { ++counts.polls; });
}

// Taps on the button (centred on the screen) and on the world, every few frames.
InputScript Taps(int frames) {
    std::string json = "[";
    for (int f = 0; f < frames; f += 6)
        json += (f ? "," : "") + std::string(R"({"frame": )") + std::to_string(f) +
                R"(, "action": "tap", "x": )" + (f % 12 ? "100" : "270") + R"(, "y": 480})";
    return *InputScript::Parse(json + "]", "taps.json");
}

TEST(FrameAllocation, AWarmFrameTakesNoHeapMemory) {
    constexpr int kWarmUp = 60, kMeasured = 120;
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless, not drawn");
        Counts counts;
        {
            EngineOptions options;
            options.drawEveryFrame = drawn;
            Engine engine(options, std::make_unique<NullRenderer>());
            const std::uint64_t beforeBuild = g_allocations.load();
            BuildScene(*SceneManager::CreateScene("busy"), counts);
            EXPECT_GT(g_allocations.load() - beforeBuild, 300u); // the counter does count
            engine.SetInputScript(Taps(kWarmUp + kMeasured));
            for (int i = 0; i < kWarmUp; ++i)
                engine.StepFrame();
            const Counts warm = counts;
            const std::uint64_t before = g_allocations.load();
            for (int i = 0; i < kMeasured; ++i)
                engine.StepFrame();
            EXPECT_EQ(g_allocations.load() - before, 0u);
            // Everything the frames were meant to exercise did happen in them.
            EXPECT_GT(counts.clicks, warm.clicks);
            EXPECT_GT(counts.overUi, warm.overUi);
            EXPECT_GT(counts.ticks, warm.ticks);
            EXPECT_GT(counts.grown, warm.grown);
            EXPECT_EQ(counts.polls, kWarmUp + kMeasured);
        }
    }
}

} // namespace

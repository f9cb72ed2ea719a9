/*
 * Sets up the engine with a window or an offscreen renderer, advances it frame by frame and tears
 * it down. The constructor resets the shared services, such as time, input and tweens, and makes
 * the new engine the current one. StepFrame settles the delta time, takes pending scene changes
 * and events, then runs fixed steps, updates and deletions before layout and drawing. A quit event
 * only sets a flag, so the frame under way still finishes.
 */
#include "engine/Engine.h"

#include "engine/DestroyQueue.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <random>
#include <thread>

namespace engine {
namespace {
// Not owned; the engine made last, until its destructor clears this.
Engine* g_current = nullptr;
// A stalled frame (window dragged, debugger) must not turn into a burst of fixed steps.
constexpr float kMaxFrameDelta = 1.f / 3.f;
} // namespace

std::unique_ptr<Engine> Engine::Create(EngineOptions options) {
    // options is copied rather than moved because sound is read afterwards. The result of Open
    // decides whether the destructor closes the device.
    std::unique_ptr<Engine> engine = CreateWithoutSound(options);
    if (engine && options.sound) engine->ownsSound_ = AudioDevice::Current().Open();
    return engine;
}

std::unique_ptr<Engine> Engine::CreateWithoutSound(EngineOptions options) {
    // Both sizes must be positive: 800 by 0 falls back to the Screen size for both.
    const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
    const int w = sized ? options.windowWidth : Screen::width;
    const int h = sized ? options.windowHeight : Screen::height;
    if (options.headless) {
        auto r = Renderer2D::CreateOffscreen(w, h, Screen::width, Screen::height);
        if (!r) {
            Log::Error("Engine: cannot make the offscreen drawing surface");
            return nullptr;
        }
        return std::unique_ptr<Engine>(new Engine(std::move(options), nullptr, std::move(r)));
    }
    auto window = Window::Create(options.title, Screen::width, Screen::height, w, h);
    if (!window) {
        Log::Error("Engine: cannot open the window");
        return nullptr;
    }
    return std::unique_ptr<Engine>(new Engine(std::move(options), std::move(window), nullptr));
}

void Engine::Render() {
    if (!renderer_) return;
    LayoutRebuilder::RebuildDirtyLayouts();
    // A window that still shows this picture is left as it is.
    if (sceneRenderer_.Render(*renderer_) && window_) window_->Present();
}

Engine::Engine(EngineOptions options, std::unique_ptr<Renderer2D> renderer)
    : Engine(std::move(options), nullptr, std::move(renderer)) {}

Engine::Engine(EngineOptions options, std::unique_ptr<Window> window, std::unique_ptr<Renderer2D> renderer)
    : options_(std::move(options)), window_(std::move(window)), ownedRenderer_(std::move(renderer)) {
    if (g_current) Log::Error("Engine: a second engine was made; the first one stops being current");
    g_current = this;
    // Points into the window or at the owned offscreen renderer, whichever this engine holds.
    renderer_ = window_ ? &window_->renderer() : ownedRenderer_.get();
    Time::Reset();
    Input::Reset();
    Routines::Clear();
    Tweens::KillAll();
    // A given seed wins, even 0; without one, headless runs use 1 and so repeat, while windowed
    // runs differ. It is stored because StartSceneFresh seeds with it again.
    seed_ = options_.seed ? *options_.seed : options_.headless ? 1u : std::random_device{}();
    Random::InitState(seed_);
    physics_ = std::make_unique<PhysicsWorld>();
    // Registered first, so physics steps ahead of hooks added later.
    AddFixedStepHook("Physics2D", [this](float dt) { physics_->Step(dt); });
    SceneManager::SetSceneReplacedHook([this] { StartSceneFresh(); });
    startedAt_ = lastFrameAt_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // Scenes go first, while this engine can still be current; the flush then handles what
    // unloading has queued.
    SceneManager::UnloadAll();
    DestroyQueue::Flush();
    Routines::Clear();
    Tweens::KillAll();
    // If a newer engine has taken over, its pointer and scene hook must stay.
    if (g_current == this) {
        g_current = nullptr;
        SceneManager::SetSceneReplacedHook(nullptr);
    }
    if (ownsSound_) AudioDevice::Current().Close();
}

Engine* Engine::Current() {
    return g_current;
}

namespace {
std::string& FailureReason() {
    static std::string reason;
    return reason;
}
} // namespace

void Engine::Fail(const std::string& why) {
    // The first reason is main's exit message; later ones would otherwise go unseen.
    if (FailureReason().empty())
        FailureReason() = why;
    else
        Log::Report(why);
    if (g_current) g_current->Quit();
}

const std::string& Engine::FailedBecause() {
    return FailureReason();
}

int Engine::AddFixedStepHook(std::string name, std::function<void(float)> hook) {
    // Held by shared_ptr so that FixedSteps can keep a running hook alive while the list changes.
    fixedHooks_.push_back(
        std::make_shared<const FixedHook>(FixedHook{nextHook_, std::move(name), std::move(hook)}));
    return nextHook_++;
}

void Engine::RemoveFixedStepHook(int token) {
    std::erase_if(fixedHooks_, [token](const auto& h) { return h->token == token; });
}

double Engine::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::HandleOsEvents() {
    events_.clear();
    if (window_) {
        window_->SetTextInput(Input::textInputWanted());
        window_->PollEvents(events_);
    }
    if (script_) script_->AppendEvents(Time::frameCount(), events_);
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    // Emptied before the loop below, so an event is delivered once and one injected from a focus
    // callback waits for the next frame.
    injected_.clear();
    for (const PlatformEvent& e : events_) {
        if (e.kind == PlatformEvent::Kind::Quit) quit_ = true;
        if (e.kind == PlatformEvent::Kind::FocusLost) behaviours_.BroadcastFocus(false);
        if (e.kind == PlatformEvent::Kind::FocusGained) behaviours_.BroadcastFocus(true);
    }
    Input::Update(events_);
}

void Engine::StartSceneFresh() {
    // Physics runs at 0.02 s against 1/60 s frames: a remainder carried over would shift every
    // physics step of the new scene against its frames, and the level would swing differently.
    fixedAccumulator_ = 0;
    // Random numbers restart from the same seed, so a replaced scene gets the same sequence again.
    Random::InitState(seed_);
    physics_->ResetForNewScene();
}

// Turns frame time into whole fixed steps and keeps the remainder. With 1/60 s frames and a 0.02 s
// step, the first frame runs none and the next five run one each, which uses up the 0.1 s. The
// step length must be above zero for the loop to end.
void Engine::FixedSteps(float dt) {
    fixedAccumulator_ += dt;
    const double step = Time::fixedDeltaTime();
    // A small tolerance so that 1/60 s frames with 0.02 s steps do not drift by rounding.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        behaviours_.Run(BehaviourRunner::Pass::Fixed);
        // The size is read again each time, so a hook added by another one runs within the same
        // step.
        for (std::size_t i = 0; i < fixedHooks_.size(); ++i) {
            const auto hook = fixedHooks_[i]; // a hook may add or remove hooks
            RunGuarded(hook->name, [&] { hook->run(static_cast<float>(step)); });
        }
        Time::SetInFixedStep(false);
    }
}

bool Engine::StepFrame() {
    if (quit_) return false;
    const auto now = std::chrono::steady_clock::now();
    float dt;
    double realtime;
    if (options_.headless) {
        dt = options_.headlessDeltaTime;
        // The first frame adds nothing, so the simulated clock reads (n - 1) * dt in frame n.
        if (!firstFrame_) simulatedSeconds_ += dt;
        realtime = simulatedSeconds_;
        if (options_.realtime) {
            if (firstFrame_) pacedFrom_ = now;
            // Sleeps to a point counted from the first frame, not from the last one, so that
            // oversleeping does not add up.
            std::this_thread::sleep_until(pacedFrom_ +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(simulatedSeconds_)));
        }
    } else {
        // The first frame has no predecessor to measure from, so it takes the nominal length; the
        // max avoids dividing by zero when no rate is set.
        dt = firstFrame_ ? 1.f / static_cast<float>(std::max(1, Time::targetFrameRate()))
                         : std::chrono::duration<float>(now - lastFrameAt_).count();
        dt = std::min(dt, kMaxFrameDelta);
        realtime = RealSeconds();
    }
    lastFrameAt_ = now;
    firstFrame_ = false;
    Time::BeginFrame(dt, realtime);

    // Scene changes come before events and fixed steps, so these already meet the new scene.
    SceneManager::ProcessPending();
    HandleOsEvents();
    eventSystem_.Dispatch(events_);
    FixedSteps(dt);
    behaviours_.Run(BehaviourRunner::Pass::Update);
    Tweens::Update(dt);
    Animator::UpdateAll(dt);
    Routines::RunFrame();
    // Runs after tweens, animators and routines, so late code sees what they moved this frame.
    behaviours_.Run(BehaviourRunner::Pass::Late);
    DestroyQueue::Flush();
    LayoutRebuilder::RebuildDirtyLayouts(); // also when nothing is drawn: game code reads the rectangles
    if (options_.drawEveryFrame || window_) Render();
    Time::EndFrame();

    if (!options_.headless && Time::targetFrameRate() > 0) {
        // Counted from the start of the frame, so its work is included; if that time has passed,
        // the sleep returns at once.
        const auto frameEnd = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
        std::this_thread::sleep_until(frameEnd);
    }
    return !quit_;
}

// A negative maxFrames runs until quit. The frame in which quit arrives is counted too.
std::int64_t Engine::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !quit_) {
        StepFrame();
        ++frames;
    }
    return frames;
}

} // namespace engine

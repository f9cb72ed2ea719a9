#pragma once
#include "engine/BehaviourRunner.h"
#include "engine/Input.h"
#include "engine/SceneRenderer.h"
#include "engine/UiEvents.h"
#include "engine/Window.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PhysicsWorld;

struct EngineOptions {
    bool headless = true;
    float headlessDeltaTime = 1.f / 60.f; // the fixed frame time of headless runs
    std::string title = "Knot Rush";
    std::optional<std::uint32_t> seed; // unset: fixed seed headless, a random one in a window
    // Headless runs that only want the last picture (or none) leave it off and call Render().
    bool drawEveryFrame = true;
    // Pixels of the window when it opens (or of the headless drawing surface); the game's
    // logical screen is letterboxed into it. Zero: the logical size.
    int windowWidth = 0, windowHeight = 0;
    // Engine::Create opens the sound output (SDL's driver of the environment) and the engine
    // closes it when it goes; without a device the game runs silent.
    bool sound = true;
    // Headless frames keep to the clock: frame N starts no earlier than N time steps after the
    // first, so that what the sound output records lines up with the game.
    bool realtime = false;
};

// The frame driver. One frame, always in this order:
//   scene loads/unloads asked for earlier -> OS events and scripted input -> UI event dispatch
//   -> zero or more fixed steps (FixedUpdate, then the fixed-step hooks) -> Update -> tweens
//   -> animators -> pollers and routines -> LateUpdate -> deferred object destruction -> UI layout
//   -> render.
// Only one engine exists at a time; making one resets the clock, input and routines, and its
// destruction unloads every scene. A Single scene load starts its scene from the engine state a
// first scene sees, whatever ran before it: no fixed-step remainder, the random stream at its
// seed, a fresh physics world.
class Engine {
public:
    // Null, with a log line, when no window (or offscreen target) can be made.
    static std::unique_ptr<Engine> Create(EngineOptions options);
    // Draws into the given renderer (tests pass a recording one; may be null for no drawing).
    Engine(EngineOptions options, std::unique_ptr<Renderer2D> renderer);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame; false once a quit was asked for (the frame that saw it still completes).
    bool StepFrame();
    // Frames until quit, or until maxFrames (< 0: no limit); returns the number run.
    std::int64_t Run(std::int64_t maxFrames = -1);
    void Quit() { quit_ = true; }
    // A shipped file the game cannot be played without: the engine (if any) stops after this
    // frame and the first reason is kept for main's exit message (later ones reach stderr).
    static void Fail(const std::string& why);
    // Empty until Fail was called.
    static const std::string& FailedBecause();

    void SetInputScript(InputScript script) { script_ = std::move(script); }
    // Runs at every fixed step after the behaviours' FixedUpdate (physics steps here).
    int AddFixedStepHook(std::string name, std::function<void(float dt)> hook);
    void RemoveFixedStepHook(int token);
    // Events injected for the next frame (tests, tools), after the OS's and the script's.
    void PushEvent(const PlatformEvent& e) { injected_.push_back(e); }

    Renderer2D* renderer() const { return renderer_; }
    // The desktop window; null headless.
    Window* window() const { return window_.get(); }
    // Draws the scenes as they stand now (what a frame's render step does).
    void Render();
    // The 2D physics of every loaded scene, stepped at each fixed step.
    PhysicsWorld& physics() const { return *physics_; }
    bool headless() const { return options_.headless; }

private:
    static std::unique_ptr<Engine> CreateWithoutSound(EngineOptions options);
    Engine(EngineOptions options, std::unique_ptr<Window> window, std::unique_ptr<Renderer2D> renderer);
    void HandleOsEvents();
    void FixedSteps(float dt);
    double RealSeconds() const;
    // A scene replaced the old ones: it starts from the state a first scene starts from.
    void StartSceneFresh();

    struct FixedHook {
        int token;
        std::string name;
        std::function<void(float)> run;
    };

    EngineOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer2D> ownedRenderer_;
    Renderer2D* renderer_ = nullptr;
    std::optional<InputScript> script_;
    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> injected_;
    // Shared so that a hook that adds or removes hooks keeps running on its own copy.
    std::vector<std::shared_ptr<const FixedHook>> fixedHooks_;
    int nextHook_ = 1;
    std::unique_ptr<PhysicsWorld> physics_;
    BehaviourRunner behaviours_;
    EventSystem eventSystem_;
    SceneRenderer sceneRenderer_;
    double fixedAccumulator_ = 0;
    std::uint32_t seed_ = 1;
    double simulatedSeconds_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point lastFrameAt_;
    std::chrono::steady_clock::time_point pacedFrom_;
    bool firstFrame_ = true;
    bool quit_ = false;
    bool ownsSound_ = false;
};

} // namespace engine

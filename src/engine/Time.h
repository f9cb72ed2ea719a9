#pragma once
#include <cstdint>

namespace engine {

// The frame clock, written by the frame driver. Headless runs advance it by a fixed step, so
// every reading (realtime too) is deterministic there.
class Time {
public:
    // Seconds of the current frame; inside FixedUpdate it is the fixed step.
    static float deltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game seconds since the first frame began.
    static double time();
    // Wall-clock seconds since start (headless: the same fixed-step clock).
    static double realtimeSinceStartup();
    // Frames completed before the current one: 0 during the first frame.
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float dt, double realtime);
    static void SetInFixedStep(bool on);
    static void EndFrame();
};

} // namespace engine

/*
 * Keeps the frame clock in one file-wide record: the driver writes it through BeginFrame,
 * SetInFixedStep and EndFrame, and the getters read it.
 */
#include "engine/Time.h"

namespace engine {
namespace {
struct Clock {
    float dt = 0;
    float fixedDt = 0.02f;
    double time = 0;
    double realtime = 0;
    std::int64_t frames = 0;
    int targetFps = 60;
    bool inFixed = false;
};
Clock g_clock;
} // namespace

float Time::deltaTime() { return g_clock.inFixed ? g_clock.fixedDt : g_clock.dt; }
float Time::fixedDeltaTime() { return g_clock.fixedDt; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values are ignored, so the step stays positive.
    if (seconds > 0) g_clock.fixedDt = seconds;
}
double Time::time() { return g_clock.time; }
double Time::realtimeSinceStartup() { return g_clock.realtime; }
std::int64_t Time::frameCount() { return g_clock.frames; }
int Time::targetFrameRate() { return g_clock.targetFps; }
void Time::SetTargetFrameRate(int fps) { g_clock.targetFps = fps; }

void Time::Reset() { g_clock = Clock{}; }

void Time::BeginFrame(float dt, double realtime) {
    g_clock.dt = dt;
    // The first frame starts the clock at zero; later frames add their delta.
    if (g_clock.frames > 0) g_clock.time += dt;
    g_clock.realtime = realtime;
}

void Time::SetInFixedStep(bool on) { g_clock.inFixed = on; }
// Counted at the end, so frames is still 0 when the first BeginFrame tests it and leaves time at
// zero.
void Time::EndFrame() { ++g_clock.frames; }

} // namespace engine

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Ravi {

// A countdown: Update adds time until the duration is reached; CompletedEvent fires once per run.
struct Timer {
    float _duration = 0;
    float _timer = 0;
    bool _firstCompleteFlag = false;
    std::vector<std::function<void()>> CompletedEvent;

    Timer() = default;
    explicit Timer(float duration) : _duration(duration) {}

    // True once the duration is reached (the time then stays at the duration).
    bool Update(float deltaTime);
    void Restart();
    void Restart(float newDuration);

    // Time over duration, at most 1; a timer without duration counts as finished.
    float NormalizedTime() const;
    // Up from 0 to 1 at half time, back to 0 at the end.
    float NormalizedTimePingPong() const;
    bool Done() const { return _duration <= _timer; }
    float Duration() const { return _duration; }
    float Time() const { return _timer; }
    // "time/duration", shortest round-trip float texts.
    std::string ToString() const;
};

} // namespace Ravi

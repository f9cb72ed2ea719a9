/*
 * Counts time up to a duration, tells listeners once per run when it is reached, and gives the
 * progress as a fraction or as text.
 */
#include "core/Timer.h"

#include <algorithm>
#include <charconv>

namespace Ravi {
namespace {
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
} // namespace

bool Timer::Update(float deltaTime) {
    _timer += deltaTime;
    if (!Done()) return false;
    _timer = _duration;
    if (!_firstCompleteFlag) {
        // Set before the listeners run: a listener's Restart clears it, and setting it afterwards
        // would silence the next completion.
        _firstCompleteFlag = true;
        // A listener may restart the timer or add listeners: fire a copy.
        const auto listeners = CompletedEvent;
        for (const auto& listener : listeners)
            if (listener) listener();
    }
    return true;
}

void Timer::Restart() {
    _timer = 0;
    _firstCompleteFlag = false;
}

void Timer::Restart(float newDuration) {
    _duration = newDuration;
    Restart();
}

float Timer::NormalizedTime() const {
    // A zero or negative duration counts as finished, which also avoids dividing by zero.
    if (_duration <= 0) return 1;
    return std::min(_timer / _duration, 1.f);
}

float Timer::NormalizedTimePingPong() const {
    const float p = NormalizedTime();
    // 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
    return p < 0.5f ? 2 * p : 2 * (1 - p);
}

std::string Timer::ToString() const {
    return FloatText(_timer) + "/" + FloatText(_duration);
}

} // namespace Ravi

/*
 * Keeps a game clock as a base time plus the real seconds elapsed since that base was set.
 * Start-up takes the base from the device; a time-service reply or the debug setter replaces it
 * through SetDateTime. One static ClockState holds this and owns the request objects, to which the
 * frame and focus hooks are passed on. The second half converts and combines designer durations.
 */
#include "core/RaviDateTime.h"

#include "core/TimeApiRequest.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Ravi {
namespace {

// _dateTime is the clock's value at realtime _lastSetTime, so the two must change together.
// Requests are held by pointer so that their addresses, captured in HTTP callbacks, survive growth
// of the vector.
struct ClockState {
    bool initialised = false;
    std::function<double()> realtime;
    std::function<DateTime()> deviceUtcNow;
    DateTime _dateTime;
    float _lastSetTime = 0.0f;
    engine::HttpClient* http = nullptr;
    std::string host;
    std::vector<std::unique_ptr<TimeApiRequest>> requests;
};

ClockState& Raw() {
    static ClockState state;
    return state;
}

// Initialise must use Raw, not State: with the flag still false, State would call it again without
// end.
ClockState& State() {
    ClockState& s = Raw();
    if (!s.initialised) RaviDateTime::Initialise();
    return s;
}

float RealtimeSingle() {
    return static_cast<float>(State().realtime());
}

void DropDestroyed(std::vector<std::unique_ptr<TimeApiRequest>>& requests) {
    std::erase_if(requests, [](const auto& r) { return r->destroyed(); });
}

std::string ServiceUrl(std::string host) {
    if (host.empty()) return host;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + std::string(TimeApiRequest::Path);
}

} // namespace

void RaviDateTime::Initialise(Sources sources) {
    ClockState& s = Raw();
    s.realtime = sources.realtimeSinceStartup ? std::move(sources.realtimeSinceStartup)
                                              : engine::DeviceClock::SecondsSinceStart;
    s.deviceUtcNow = sources.deviceUtcNow ? std::move(sources.deviceUtcNow) : DateTime::UtcNow;
    // Destroying the objects cancels their open requests, so their client must still be alive
    // here. http and host stay as they were.
    s.requests.clear();
    s.initialised = true;
    s._dateTime = s.deviceUtcNow() + Offset;
    s._lastSetTime = static_cast<float>(s.realtime());
}

void RaviDateTime::SetTimeService(engine::HttpClient* http, std::string host) {
    ClockState& s = State();
    s.http = http;
    s.host = std::move(host);
}

double RaviDateTime::RealtimeSinceStartup() {
    return State().realtime();
}

DateTime RaviDateTime::Now() {
    ClockState& s = State();
    const float elapsed = RealtimeSingle() - s._lastSetTime;
    return s._dateTime + TimeSpan::FromMilliseconds(std::llround(static_cast<double>(elapsed) * 1000.0));
}

void RaviDateTime::ApiRequest() {
    ClockState& s = State();
    // Now() needs the old reference point, so it comes before the new one is stored. A base of
    // 10:00:00 set at 100 s becomes 10:00:30 at 130 s; in the other order the 30 s would be lost.
    s._dateTime = Now();
    s._lastSetTime = RealtimeSingle();
    if (s.http == nullptr && !s.host.empty())
        engine::Log::Warning("RaviDateTime: no HTTP client, clock stays offline");
    s.requests.push_back(std::make_unique<TimeApiRequest>(s.http, ServiceUrl(s.host)));
}

// Takes game time with the offset already applied: TimeApiRequest adds it to the service's UTC,
// while TestLocalTime passes its text as it stands.
void RaviDateTime::SetDateTime(DateTime dateTime) {
    ClockState& s = State();
    s._dateTime = dateTime;
    s._lastSetTime = RealtimeSingle();
}

void RaviDateTime::TestLocalTime(std::string_view time) {
    const auto parsed = DateTime::ParseInvariant(time);
    if (!parsed) {
        engine::Log::Error("RaviDateTime: not a date text: " + std::string(time));
        return;
    }
    SetDateTime(*parsed);
}

void RaviDateTime::Update() {
    ClockState& s = State();
    DropDestroyed(s.requests);
    const double now = s.realtime();
    for (auto& r : s.requests)
        r->Update(now);
}

void RaviDateTime::OnApplicationFocus(bool hasFocus) {
    ClockState& s = State();
    // A handler may add a request object; the new one does not see this change.
    for (std::size_t i = 0, n = s.requests.size(); i < n; ++i)
        s.requests[i]->OnApplicationFocus(hasFocus);
    // A started object that regains focus adds its successor and only marks itself destroyed;
    // erasing waits until the loop is done, as it would shift the indexes.
    DropDestroyed(s.requests);
}

std::size_t RaviDateTime::RequestObjectCount() {
    ClockState& s = State();
    DropDestroyed(s.requests);
    return s.requests.size();
}

// ---------------------------------------------------------------------------------------------

RaviTimeSpan::RaviTimeSpan(TimeSpan timeSpan)
    : days(timeSpan.Days()), hours(timeSpan.Hours()), minutes(timeSpan.Minutes()),
      seconds(timeSpan.Seconds()) {}

TimeSpan RaviTimeSpan::ToTimeSpan() const {
    // A full 32-bit field times its tick factor may pass 64 bits; 128 bits let the range check see
    // the true sum.
    const __int128 ticks = static_cast<__int128>(days) * TimeSpan::TicksPerDay +
                           static_cast<__int128>(hours) * TimeSpan::TicksPerHour +
                           static_cast<__int128>(minutes) * TimeSpan::TicksPerMinute +
                           static_cast<__int128>(seconds) * TimeSpan::TicksPerSecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) {
        engine::Log::Warning("RaviTimeSpan: duration out of range, clamped");
        return TimeSpan(ticks > 0 ? INT64_MAX : INT64_MIN);
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

namespace {
// The fields are 32-bit; a sum past their range wraps instead of overflowing.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}
} // namespace

RaviTimeSpan operator+(const RaviTimeSpan& a, const RaviTimeSpan& b) {
    RaviTimeSpan r;
    // Widened before adding, so 2147483647 + 1 is computed exactly and Wrap turns it into
    // -2147483648.
    r.days = Wrap(std::int64_t{a.days} + b.days);
    r.hours = Wrap(std::int64_t{a.hours} + b.hours);
    r.minutes = Wrap(std::int64_t{a.minutes} + b.minutes);
    r.seconds = Wrap(std::int64_t{a.seconds} + b.seconds);
    return r;
}

// 1 minute less 30 seconds gives minutes 1 and seconds -30, which ToTimeSpan adds up to 30
// seconds.
RaviTimeSpan operator-(const RaviTimeSpan& a, const RaviTimeSpan& b) {
    RaviTimeSpan r;
    r.days = Wrap(std::int64_t{a.days} - b.days);
    r.hours = Wrap(std::int64_t{a.hours} - b.hours);
    r.minutes = Wrap(std::int64_t{a.minutes} - b.minutes);
    r.seconds = Wrap(std::int64_t{a.seconds} - b.seconds);
    return r;
}

} // namespace Ravi

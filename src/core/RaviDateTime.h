#pragma once
#include "core/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace Ravi {

// The game clock: UTC minus five hours, taken from the time service when it answers and
// from the device before that, advanced by the real time since start in between. Game code
// never reads the device clock; changing it while the game runs moves nothing.
class RaviDateTime {
public:
    RaviDateTime() = delete;

    static DateTime Now();
    // Start-up hook and re-synchronisation: keeps the current time as the new base and
    // starts a fresh request object.
    static void ApiRequest();
    static void SetDateTime(DateTime dateTime);
    // Debug panel setter: an invariant date text becomes the base. Bad text is logged and ignored.
    static void TestLocalTime(std::string_view time);

    // Where the clock reads the seconds since start and the device's UTC time. Empty
    // members keep the defaults, the engine's device clock (engine::DeviceClock), which a run
    // may pin.
    struct Sources {
        std::function<double()> realtimeSinceStartup;
        std::function<DateTime()> deviceUtcNow;
    };
    // Sets the clock up as at process start (base = device UTC - 5 h, reference point = now)
    // and drops any request object. The first use of the clock does this with the defaults.
    static void Initialise(Sources sources = {});
    // The client the requests go through and the service's base address, e.g.
    // "https://time.example.org". An empty address (the default) keeps the clock offline.
    // Request objects keep the client, so it must outlive them (Initialise drops them).
    static void SetTimeService(engine::HttpClient* http, std::string host);
    static double RealtimeSinceStartup();

    // Frame hooks of the request objects: their frame step (first frame, retry waits) and the
    // application's focus changes. Objects that destroyed themselves are dropped here.
    static void Update();
    static void OnApplicationFocus(bool hasFocus);
    static std::size_t RequestObjectCount();

    static constexpr TimeSpan Offset = TimeSpan::FromHours(-5);
};

// Designer-facing duration. Fields may leave their usual ranges (90 minutes is 1.5 hours).
struct RaviTimeSpan {
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    RaviTimeSpan() = default;
    // The span's day, hour, minute and second components; fractions are dropped.
    explicit RaviTimeSpan(TimeSpan timeSpan);

    // Spans beyond the 64-bit tick range are clamped, with a log line.
    TimeSpan ToTimeSpan() const;
    operator TimeSpan() const { return ToTimeSpan(); }

    // Designer files and remote documents write a span as its four fields.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("days", s.days);
        v("hours", s.hours);
        v("minutes", s.minutes);
        v("seconds", s.seconds);
    }

    // Field by field, without carrying.
    friend RaviTimeSpan operator+(const RaviTimeSpan& a, const RaviTimeSpan& b);
    friend RaviTimeSpan operator-(const RaviTimeSpan& a, const RaviTimeSpan& b);
};

} // namespace Ravi

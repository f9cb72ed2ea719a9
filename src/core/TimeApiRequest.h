#pragma once
#include "engine/Http.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ravi {

// One attempt series to fetch the service's UTC time. Created by RaviDateTime::ApiRequest and
// kept across scene loads; on regaining focus it hands over to a fresh object and destroys
// itself, which drops its open request and any waiting retry.
class TimeApiRequest {
public:
    struct JsonData {
        std::string currentLocalTime;
    };

    static constexpr std::string_view Path = "/api/TimeZone/zone?timeZone=UTC";
    static constexpr std::int64_t MaxRetryDelaySeconds = 3600;
    // A time reply is a few dozen bytes; a longer body is cut off and counts as a bad reply.
    static constexpr std::size_t MaxReplyBytes = 64 * 1024;

    // Starts the first attempt at once; with no client or an empty address nothing is asked.
    TimeApiRequest(engine::HttpClient* http, std::string apiUrl);
    ~TimeApiRequest();
    TimeApiRequest(const TimeApiRequest&) = delete;
    TimeApiRequest& operator=(const TimeApiRequest&) = delete;

    // Frame step; `now` is the real time since start in seconds.
    void Update(double now);
    void OnApplicationFocus(bool hasFocus);
    bool destroyed() const { return destroyed_; }

    // The service's reply body read alone: its currentLocalTime text, or nothing when the body is
    // not a JSON object with that text.
    static std::optional<JsonData> ReadJsonData(std::string_view body);

    // The wait after a failed attempt that waited `delay`: 2 * delay + 1, at least 10 s,
    // at most an hour.
    static std::int64_t NextDelay(std::int64_t delay);

private:
    void GetRequest(const std::string& uri, std::int64_t delay);
    void OnResponse(const engine::HttpResponse& response, std::int64_t delay);
    void Destroy();

    engine::HttpClient* http_;
    std::string _apiUrl;
    bool _started = false;
    bool destroyed_ = false;
    std::optional<engine::HttpClient::RequestId> pending_;
    // A failed attempt waiting `waitSeconds_` before the next one, which carries `nextDelay_`.
    bool waiting_ = false;
    std::int64_t waitSeconds_ = 0;
    std::int64_t nextDelay_ = 0;
    std::optional<double> waitStart_;
};

} // namespace Ravi

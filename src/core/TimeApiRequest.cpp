/*
 * Fetches the time over HTTP and sets the game clock from a usable reply. Each attempt carries a
 * delay, the wait to make if it fails: zero retries at once, a positive one parks the object until
 * Update sees the wait pass. An unusable reply ends the series, while other failures continue it.
 * Regained focus replaces the object with a new one.
 */
#include "core/TimeApiRequest.h"

#include "core/RaviDateTime.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Ravi {

std::optional<TimeApiRequest::JsonData> TimeApiRequest::ReadJsonData(std::string_view body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto it = json.find("currentLocalTime");
    // The type check matters, as get<std::string>() throws on a value of another type.
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return JsonData{it->get<std::string>()};
}

namespace {

// A reply came but sets nothing; it is not asked again, as a retry would get the same.
void ReportBadReply(const std::string& why) {
    engine::Log::Report("TimeApiRequest: bad reply from the time service (" + why +
                        "); the clock keeps its time");
}

} // namespace

TimeApiRequest::TimeApiRequest(engine::HttpClient* http, std::string apiUrl)
    : http_(http), _apiUrl(std::move(apiUrl)) {
    if (http_ == nullptr || _apiUrl.empty()) {
        engine::Log::Info("TimeApiRequest: no time service, the clock follows the device");
        return;
    }
    GetRequest(_apiUrl, 0);
}

TimeApiRequest::~TimeApiRequest() {
    Destroy();
}

std::int64_t TimeApiRequest::NextDelay(std::int64_t delay) {
    // Clamping first keeps the doubling from overflowing. From 0 the delays run 10, 21, 43 and so
    // on; 1800 gives 3601, cut to 3600.
    const std::int64_t next = 2 * std::clamp<std::int64_t>(delay, 0, MaxRetryDelaySeconds) + 1;
    return std::min(next > 10 ? next : 10, MaxRetryDelaySeconds);
}

void TimeApiRequest::Update(double now) {
    if (destroyed_) return;
    _started = true;
    if (!waiting_) return;
    // The response handler has no clock value, so the wait counts from the first Update after the
    // failure.
    if (!waitStart_) waitStart_ = now;
    if (now - *waitStart_ < static_cast<double>(waitSeconds_)) return;
    waiting_ = false;
    waitStart_.reset();
    GetRequest(_apiUrl, nextDelay_);
}

void TimeApiRequest::OnApplicationFocus(bool hasFocus) {
    if (destroyed_ || !hasFocus || !_started) return;
    // ApiRequest only appends to the owner's list and Destroy only marks this object, so it stays
    // valid to the end of the call.
    RaviDateTime::ApiRequest();
    Destroy();
}

void TimeApiRequest::GetRequest(const std::string& uri, std::int64_t delay) {
    pending_ = http_->Get(
        uri,
        [this, delay](const engine::HttpResponse& response) {
            // Cleared first, as OnResponse may send the next request and store its id here.
            pending_.reset();
            OnResponse(response, delay);
        },
        MaxReplyBytes);
}

void TimeApiRequest::OnResponse(const engine::HttpResponse& response, std::int64_t delay) {
    using Result = engine::HttpResponse::Result;
    if (response.tooLarge) {
        ReportBadReply(response.error);
        return;
    }
    if (response.result == Result::Success) {
        const auto data = ReadJsonData(response.body);
        if (!data) {
            ReportBadReply("no readable currentLocalTime");
            return;
        }
        const auto time = DateTime::ParseInvariant(data->currentLocalTime);
        if (!time) {
            // What the service sent goes to the log only.
            engine::Log::Error("TimeApiRequest: currentLocalTime is not a date: " +
                               data->currentLocalTime.substr(0, 64));
            ReportBadReply("currentLocalTime is not a date");
            return;
        }
        RaviDateTime::SetDateTime(*time + RaviDateTime::Offset);
        return;
    }
    std::string line(engine::ResultName(response.result));
    if (!response.error.empty()) line += ": " + response.error;
    engine::Log::Warning(line);
    const std::int64_t next = NextDelay(delay);
    // The first attempt has delay 0 and is repeated at once with 10; if that fails too, the object
    // waits 10 s and the third attempt carries 21.
    if (delay > 0) {
        waiting_ = true;
        waitSeconds_ = delay;
        nextDelay_ = next;
        return;
    }
    GetRequest(_apiUrl, next);
}

void TimeApiRequest::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    waiting_ = false;
    // The callback holds a raw this, so an open request must be cancelled before the object goes
    // away.
    if (pending_ && http_) http_->Cancel(*pending_);
    pending_.reset();
}

} // namespace Ravi

#include "services/publisher/ConversionValue.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"

#include <cstdlib>

namespace Fizzbox::Toolbelt::ConversionValue {

namespace {

ConversionValueService*& Current() {
    static ConversionValueService* current = nullptr;
    return current;
}

long long SecondsSinceEpoch(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

constexpr int kFirstRetryDelay = 3;
constexpr int kLastRetryDelay = 13; // a delay this long ends the tries
constexpr const char* kGameBundleId = "com.knotrush.game";

} // namespace

std::string ConversionValueRequest::ToJson() const {
    common::Json j = common::Json::object();
    j["gameBundleId"] = gameBundleId;
    j["platform"] = platform;
    j["country"] = country;
    j["trackingLimited"] = trackingLimited;
    j["firstOpenTime"] = firstOpenTime;
    j["secondsSinceInstall"] = secondsSinceInstall;
    j["accumulatedRevenue"] = accumulatedRevenue;
    return j.dump(-1, ' ', false, common::Json::error_handler_t::replace);
}

std::string ConversionValueRequest::ToString() const {
    return "gameBundleId: " + gameBundleId + ", platform: " + platform + ", country: " + country +
           ", trackingLimited: " + (trackingLimited ? "True" : "False") + "," +
           "firstOpenTime: " + std::to_string(firstOpenTime) +
           ", secondsSinceInstall: " + std::to_string(secondsSinceInstall) +
           ", accumulatedRevenue: " + std::to_string(accumulatedRevenue);
}

std::string ConversionValueResponse::ToString() const {
    return "conversionValue: " + std::to_string(conversionValue) +
           ", conversionValueCoarse: " + conversionValueCoarse;
}

std::optional<ConversionValueResponse> ConversionValueResponse::FromJson(const std::string& text) {
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    if (!doc || !doc->is_object() || !doc->contains("conversionValue") ||
        !(*doc)["conversionValue"].is_number_integer())
        return std::nullopt;
    ConversionValueResponse r;
    r.conversionValue = (*doc)["conversionValue"].get<int>();
    if (doc->contains("conversionValueCoarse") && (*doc)["conversionValueCoarse"].is_string())
        r.conversionValueCoarse = (*doc)["conversionValueCoarse"].get<std::string>();
    return r;
}

ConversionValueService::ConversionValueService(IAttService& attService, ConversionValueServiceConfig config,
                                               WebPoster poster, Waiter waiter)
    : _config(std::move(config)), _attService(attService), poster_(std::move(poster)),
      waiter_(std::move(waiter)) {
    Current() = this;
}

ConversionValueService::~ConversionValueService() {
    if (Current() == this) Current() = nullptr;
}

ConversionValueService* ConversionValueService::Instance() {
    return Current();
}

void ConversionValueService::StaticReload() {
    Current() = nullptr;
}

void ConversionValueService::Init() {
    if (!_config.IsFirstSession) return;
    UpdateConversionValue(GetConversionValueFromInstallDate(), "", std::chrono::system_clock::now());
}

int ConversionValueService::GetConversionValueFromInstallDate() const {
    const long long seconds = SecondsSinceEpoch(_config.AppInstallTime);
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400; // rounded down
    return static_cast<int>(((days % 4) + 4) % 4);
}

void ConversionValueService::SendConversionValueRequest(
    float ltv, std::function<void(std::optional<ConversionValueResponse>)> callback) {
    const auto now = std::chrono::system_clock::now();
    ConversionValueRequest request;
    request.gameBundleId = kGameBundleId;
    request.platform = Platform();
    request.country = _config.Country;
    request.trackingLimited = _attService.IsUserTrackingLimited();
    request.firstOpenTime = SecondsSinceEpoch(_config.AppInstallTime);
    request.secondsSinceInstall = SecondsSinceEpoch(now) - request.firstOpenTime;
    request.accumulatedRevenue = ltv;
    engine::Log::Info("Sending ConversionValueRequest: " + request.ToString());
    Send(request.ToJson(), now, std::move(callback), kFirstRetryDelay);
}

void ConversionValueService::Send(std::string json, std::chrono::system_clock::time_point requestTime,
                                  std::function<void(std::optional<ConversionValueResponse>)> callback,
                                  int retryDelay) {
    if (retryDelay >= kLastRetryDelay) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The access key is a setting read when it is needed, sent in a header (never in the
    // address, which proxies and logs keep) and never logged.
    const char* key = std::getenv(_config.KeySetting.c_str());
    if (!key || !*key || !poster_) {
        engine::Log::Warning("ConversionValueService: no access key or web client; nothing is sent");
        if (callback) callback(std::nullopt);
        return;
    }
    const std::map<std::string, std::string> headers{{"Content-Type", "application/json"},
                                                     {_config.KeyHeader, key}};
    poster_(_config.Url, json, headers,
            [this, json, requestTime, callback, retryDelay](WebResponse response) {
                if (response.Success)
                    if (const auto parsed = ConversionValueResponse::FromJson(response.Response)) {
                        UpdateConversionValue(parsed->conversionValue, parsed->conversionValueCoarse,
                                              requestTime);
                        if (callback) callback(parsed);
                        return;
                    }
                if (!waiter_) {
                    if (callback) callback(std::nullopt);
                    return;
                }
                waiter_(retryDelay, [this, json, requestTime, callback, retryDelay] {
                    Send(json, requestTime, callback, retryDelay * 2);
                });
            });
}

} // namespace Fizzbox::Toolbelt::ConversionValue

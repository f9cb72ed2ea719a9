#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The attribution kit's conversion-value service: a starting value from the install date at the
// first session, and on request a prediction posted to a web service. Built and switched off:
// nothing in the game makes one (the lifetime value's TrackCvUpdate would take its answers).
namespace Fizzbox::Toolbelt::ConversionValue {

struct ConversionValueServiceConfig {
    std::chrono::system_clock::time_point AppInstallTime;
    std::string Url; // the prediction endpoint (…/api/v1/ComputeConversionValues)
    std::string KeyHeader = "x-functions-key";
    std::string KeySetting = "KNOT_CONVERSION_VALUE_KEY"; // the environment setting holding the key
    std::string Country;
    bool IsFirstSession = false;
};

class IAttService {
public:
    virtual ~IAttService() = default;
    virtual bool IsUserTrackingLimited() const = 0;
};
class AttService final : public IAttService {
public:
    bool limited = false;
    bool IsUserTrackingLimited() const override { return limited; }
};

struct ConversionValueRequest {
    std::string gameBundleId, platform, country;
    bool trackingLimited = false;
    long long firstOpenTime = 0, secondsSinceInstall = 0;
    float accumulatedRevenue = 0;
    std::string ToJson() const;
    std::string ToString() const;
};

struct ConversionValueResponse {
    int conversionValue = 0;
    std::string conversionValueCoarse;
    std::string ToString() const;
    static std::optional<ConversionValueResponse> FromJson(const std::string& text);
};

struct WebResponse {
    bool Success = false; // status 200
    std::string Error;
    std::string Response;
    std::map<std::string, std::string> ResponseHeaders;
};

// One POST: url, body, request headers; the answer comes to done.
using WebPoster = std::function<void(const std::string& url, const std::string& body,
                                     const std::map<std::string, std::string>& headers,
                                     std::function<void(WebResponse)> done)>;
// Waits the milliseconds, then calls on.
using Waiter = std::function<void(int milliseconds, std::function<void()> on)>;

class ConversionValueService {
public:
    ConversionValueService(IAttService& attService, ConversionValueServiceConfig config, WebPoster poster,
                           Waiter waiter);
    virtual ~ConversionValueService();
    static ConversionValueService* Instance();
    static void StaticReload();

    void Init();
    int GetConversionValueFromInstallDate() const;
    // Posts the request with the lifetime revenue; callback gets the answer, or nothing after
    // three tries (waits of 3, 6 and 12 ms between them) or without a key.
    void SendConversionValueRequest(float ltv,
                                    std::function<void(std::optional<ConversionValueResponse>)> callback);

    virtual void UpdateConversionValue(int conversionValue, const std::string& conversionValueCoarse,
                                       std::chrono::system_clock::time_point requestTime) = 0;
    virtual std::string Platform() const = 0;

protected:
    ConversionValueServiceConfig _config;

private:
    void Send(std::string json, std::chrono::system_clock::time_point requestTime,
              std::function<void(std::optional<ConversionValueResponse>)> callback, int retryDelay);
    IAttService& _attService;
    WebPoster poster_;
    Waiter waiter_;
};

class EditorConversionValueService final : public ConversionValueService {
public:
    using ConversionValueService::ConversionValueService;
    int ConversionValue = 0;
    std::string CoarseConversionValue;
    void UpdateConversionValue(int conversionValue, const std::string& conversionValueCoarse,
                               std::chrono::system_clock::time_point) override {
        ConversionValue = conversionValue;
        CoarseConversionValue = conversionValueCoarse;
    }
    std::string Platform() const override { return "ios"; }
};

} // namespace Fizzbox::Toolbelt::ConversionValue

#pragma once
#include "common/json/JsonFields.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// One value of a report, with its kind: "text", "int" or "double".
struct ReportValue {
    std::string key;
    std::string kind;
    common::Json value;
};

// One report to the app-analytics service ("app": a named event, or the standard "purchase")
// or to the attribution service ("attribution": an event by token, with revenue when it has
// one).
struct AnalyticsRecord {
    std::string service;
    std::string name;
    std::vector<ReportValue> values;
};

// The app-analytics service the game reports to.
class IAppAnalyticsService {
public:
    virtual ~IAppAnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    // The service's standard purchase event.
    virtual void LogPurchase(const std::string& currency, const std::string& transactionId, float value,
                             std::string_view itemId) = 0;
};

// The attribution service: events by token, with optional revenue in a currency.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void TrackEvent(std::string_view token) = 0;
    virtual void TrackRevenue(std::string_view token, double revenue, const std::string& currency) = 0;
};

// This platform's app-analytics and attribution services: every report is kept in memory (tests
// and tools read it), appended as one JSON line to the analytics file in the data folder and
// written to the log. Nothing is sent anywhere.
class AnalyticsSink final : public IAppAnalyticsService, public IAttributionService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static AnalyticsSink& Instance();
    // The services the game reports to: this sink unless a test put another in.
    static IAppAnalyticsService& AppAnalytics();
    static IAttributionService& Attribution();
    static void SetServices(IAppAnalyticsService* app, IAttributionService* attribution);

    void LogEvent(std::string_view name) override;
    void LogPurchase(const std::string& currency, const std::string& transactionId, float value,
                     std::string_view itemId) override;
    void TrackEvent(std::string_view token) override;
    void TrackRevenue(std::string_view token, double revenue, const std::string& currency) override;

    static void Record(AnalyticsRecord record);
    static const std::vector<AnalyticsRecord>& Events();
    // Forgets the recorded reports; the file keeps its lines.
    static void Clear();

    // The analytics file; an empty path (the default) means <data dir>/analytics.jsonl.
    static void SetFilePath(std::filesystem::path path);
    static std::filesystem::path FilePath();

    // {"service":"app","event":"purchase","params":{"currency":"USD",...},"kinds":{"currency":"text",...}}
    static std::string ToJsonLine(const AnalyticsRecord& record);
};

} // namespace services

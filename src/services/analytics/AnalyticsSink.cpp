/*
 * Keeps app-analytics and attribution reports on this machine. The reporting calls build an
 * AnalyticsRecord and hand it to Record, which logs its name, appends it to a file as a JSON line
 * and then keeps it in memory. The static methods and the single instance share one State, reached
 * through S(). Nothing here takes a lock, so callers have to stay on one thread.
 */
#include "services/analytics/AnalyticsSink.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PrivateFiles.h"
#include "services/analytics/Walrus.h"

namespace services {
namespace {

struct State {
    std::vector<AnalyticsRecord> events;
    std::filesystem::path file;
    IAppAnalyticsService* app = nullptr;
    IAttributionService* attribution = nullptr;
};

// Built at first use, so a report made during another file's static initialisation still finds it
// ready.
State& S() {
    static State s;
    return s;
}

// A refusal comes back as text and is logged here, not passed on, so Record still keeps the report
// in memory when the disk fails. The write is skipped if the folder could not be made.
void Append(const std::filesystem::path& file, const std::string& line) {
    std::string error;
    if (file.has_parent_path()) error = engine::PrivateFiles::MakeFolder(file.parent_path());
    if (error.empty()) error = engine::PrivateFiles::Append(file, line + '\n');
    if (error.empty()) return;
    // Every report appends: the first refusal is worth a line on its own, the rest go to the log.
    static bool reported = false;
    if (reported)
        engine::Log::Error("Analytics: " + error);
    else
        engine::Log::Report("Analytics: " + error + "; reports are not kept in the file");
    reported = true;
}

ReportValue Text(std::string key, std::string value) {
    return {std::move(key), "text", std::move(value)};
}

ReportValue Real(std::string key, double value) {
    return {std::move(key), "double", value};
}

} // namespace

AnalyticsSink& AnalyticsSink::Instance() {
    static AnalyticsSink sink;
    return sink;
}

IAppAnalyticsService& AnalyticsSink::AppAnalytics() {
    return S().app ? *S().app : Instance();
}

IAttributionService& AnalyticsSink::Attribution() {
    return S().attribution ? *S().attribution : Instance();
}

// Neither pointer is owned: a service must outlive its use here, and a null brings the sink back
// for that one alone.
void AnalyticsSink::SetServices(IAppAnalyticsService* app, IAttributionService* attribution) {
    S().app = app;
    S().attribution = attribution;
}

void AnalyticsSink::LogEvent(std::string_view name) {
    Record({"app", std::string(name), {}});
}

void AnalyticsSink::LogPurchase(const std::string& currency, const std::string& transactionId, float value,
                                std::string_view itemId) {
    Record({"app",
            "purchase",
            {Text("currency", currency), Text("transaction_id", transactionId),
             Real("value", Walrus::AsReported(value)), Text("item_id", std::string(itemId))}});
}

void AnalyticsSink::TrackEvent(std::string_view token) {
    Record({"attribution", std::string(token), {}});
}

void AnalyticsSink::TrackRevenue(std::string_view token, double revenue, const std::string& currency) {
    Record({"attribution", std::string(token), {Real("revenue", revenue), Text("currency", currency)}});
}

void AnalyticsSink::Record(AnalyticsRecord record) {
    // The log names the report only: a purchase's values (its transaction id) stay in the file.
    engine::Log::Info("Analytics: " + record.service + " " + record.name);
    Append(FilePath(), ToJsonLine(record));
    // Moved last, since the log line and ToJsonLine above still read the record.
    S().events.push_back(std::move(record));
}

// The live list, not a copy: a later Record or Clear changes it and can invalidate iterators into
// it.
const std::vector<AnalyticsRecord>& AnalyticsSink::Events() {
    return S().events;
}

void AnalyticsSink::Clear() {
    S().events.clear();
}

void AnalyticsSink::SetFilePath(std::filesystem::path path) {
    S().file = std::move(path);
}

std::filesystem::path AnalyticsSink::FilePath() {
    if (!S().file.empty()) return S().file;
    return std::filesystem::path(engine::Paths::DataDir()) / kFileName;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record) {
    // Both start as objects so that a report without values writes {} rather than null. A repeated
    // key keeps its last value and kind.
    common::Json params = common::Json::object(), kinds = common::Json::object();
    for (const ReportValue& v : record.values) {
        params[v.key] = v.value;
        kinds[v.key] = v.kind;
    }
    const common::Json line = {
        {"service", record.service}, {"event", record.name}, {"params", params}, {"kinds", kinds}};
    // Texts can come from outside (a store's currency): invalid UTF-8 is replaced, not thrown on.
    return line.dump(-1, ' ', false, common::Json::error_handler_t::replace);
}

} // namespace services

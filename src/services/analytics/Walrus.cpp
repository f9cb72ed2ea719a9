#include "services/analytics/Walrus.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/PrivateFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace WalrusSDK {

namespace {

template <class T>
void Store(std::vector<std::pair<std::string, T>>& kind, std::string key, T value, const char* kindName) {
    if (kind.size() >= Params::kMaxPerKind) {
        engine::Log::Error(std::string("You cannot set more than 4 ") + kindName +
                           " values for event parameters.");
        return;
    }
    auto it = std::find_if(kind.begin(), kind.end(), [&](const auto& p) { return p.first == key; });
    if (it != kind.end())
        it->second = std::move(value);
    else
        kind.emplace_back(std::move(key), std::move(value));
}

} // namespace

Params& Params::Set(std::string key, std::string value) {
    Store(texts_, std::move(key), std::move(value), "string");
    return *this;
}

Params& Params::Set(std::string key, int value) {
    Store(ints_, std::move(key), value, "int");
    return *this;
}

Params& Params::Set(std::string key, double value) {
    Store(doubles_, std::move(key), value, "double");
    return *this;
}

} // namespace WalrusSDK

namespace Walrus {

namespace {

std::vector<std::string>& SpooledLines() {
    static std::vector<std::string> lines;
    return lines;
}

void Spool(const std::string& line) {
    SpooledLines().push_back(line);
    const std::filesystem::path file = std::filesystem::path(engine::Paths::DataDir()) / kSpoolFile;
    std::string error = engine::PrivateFiles::MakeFolder(file.parent_path());
    if (error.empty()) error = engine::PrivateFiles::Append(file, line + '\n');
    if (!error.empty()) engine::Log::Error("Walrus: the report is not kept (" + error + ")");
}

void Count(engine::PreferenceStore& store, const char* key) {
    store.SetInt(key, store.GetInt(key, 0) + 1);
}

void Level(const char* type, int level, const std::string& levelId, const WalrusSDK::Params* parameters) {
    Spool(EventRecord(type, level, levelId, parameters));
}

} // namespace

std::string EventRecord(const std::string& type, int level, const std::string& levelId,
                        const WalrusSDK::Params* parameters) {
    common::Json record = common::Json::object();
    record["path"] = "/v3/event";
    record["type"] = type;
    record["level"] = level;
    record["levelId"] = levelId;
    record["levelTime"] = 0;
    common::Json texts = common::Json::object(), ints = common::Json::object(),
                 doubles = common::Json::object();
    if (parameters) {
        for (const auto& [k, v] : parameters->texts())
            texts[k] = v;
        for (const auto& [k, v] : parameters->ints())
            ints[k] = v;
        for (const auto& [k, v] : parameters->doubles())
            doubles[k] = v;
    }
    record["stringVals"] = texts;
    record["intVals"] = ints;
    record["doubleVals"] = doubles;
    return record.dump(-1, ' ', false, common::Json::error_handler_t::replace);
}

void Event(const std::string& type, int level, const WalrusSDK::Params& params) {
    Spool(EventRecord(type, level, "", &params));
}

void Event(const std::string& type, int level, const WalrusSDK::Params* parameters) {
    Spool(EventRecord(type, level, "", parameters));
}

const std::vector<std::string>& Spooled() {
    return SpooledLines();
}

void ClearSpooled() {
    SpooledLines().clear();
}

void LevelStarted(int level, const std::string& levelId, const WalrusSDK::Params* parameters) {
    auto& store = engine::CurrentPreferenceStore();
    store.SetInt("walrus_current_level", level);
    store.SetString("walrus_current_level_id", levelId);
    Count(store, "walrus_level_start_count");
    Count(store, "walrus_session_level_start_count");
    Level("level_started", level, levelId, parameters);
}

void LevelCompleted(int level, const std::string& levelId, const WalrusSDK::Params* parameters) {
    auto& store = engine::CurrentPreferenceStore();
    store.SetInt("walrus_last_level", level);
    store.SetString("walrus_last_level_state", "SUCCESS");
    store.SetString("walrus_last_level_id", levelId);
    Count(store, "walrus_level_complete_count");
    Count(store, "walrus_session_level_complete_count");
    Level("level_completed", level, levelId, parameters);
}

void LevelFailed(int level, const std::string& levelId, const WalrusSDK::Params* parameters) {
    auto& store = engine::CurrentPreferenceStore();
    Count(store, "walrus_session_level_fail_count");
    if (store.GetInt("walrus_session_level_recurring_fail_count", 0) == 0 ||
        store.GetInt("walrus_last_level", -1) == level)
        Count(store, "walrus_session_level_recurring_fail_count");
    store.SetInt("walrus_last_level", level);
    store.SetString("walrus_last_level_state", "FAILED");
    store.SetString("walrus_last_level_id", levelId);
    Level("level_failed", level, levelId, parameters);
}

void Transaction(const std::string& type, int level, long long amount, long long finalAmount,
                 const std::string& source) {
    common::Json record = common::Json::object();
    record["path"] = "/v3/transaction";
    record["type"] = type;
    record["level"] = level;
    record["amount"] = amount;
    record["finalAmount"] = finalAmount;
    record["source"] = source;
    Spool(record.dump(-1, ' ', false, common::Json::error_handler_t::replace));
}

double AsReported(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

void Transaction(const PurchaseTransaction& purchase) {
    common::Json record = common::Json::object();
    record["path"] = "/v3/transaction";
    record["type"] = "IAP";
    record["level"] = purchase.level;
    record["product"] = purchase.product;
    record["price"] = AsReported(purchase.price);
    record["currency"] = purchase.currency;
    record["transactionID"] = purchase.transactionID;
    Spool(record.dump(-1, ' ', false, common::Json::error_handler_t::replace));
}

} // namespace Walrus

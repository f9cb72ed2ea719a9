#include "common/remote/RemoteManager.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace Ravi {
namespace {

using common::Json;
using common::ParseJsonText;
using common::ReadJson;

constexpr std::array kKnownKeys = {
    "inter_interval_time",
    "inter_level_frequency",
    "inter_start_level",
    "inter_start_hour",
    "rate_us_level",
    "first_rw_claim_level",
    "difficulty_setting",
    "price_list_130",
    "iap_product_data_05",
    "level_list_1",
    "level_loop_list_07",
    "infinite_health_enabled",
    "hard_level_list",
    "hard_level_loop_list",
    "interstitial_fail_show",
    "banner_enabled",
    "home_enabled",
    "first_home_open_level",
    "use_game_event_list103",
    "game_event_list103",
    "game_event_list08",
    "game_event_data",
    "game_event_start_loop_day",
    "timer_level_list141",
    "timer_level_loop_list141",
    "audio_settings_reset",
    "fail_offer_enabled",
    "session_delay",
    "burger_fest_reward_index",
    "cat_fest_reward_index",
    "dynamic_4th_of_july_enabled",
};

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

const common::JsonReadRules kRemoteRules{.source = "Remote"};

void LogKept(std::string_view key, std::string_view why) {
    common::LogJsonMismatch(common::JsonPath(std::string(key), &kRemoteRules), why);
}

// The remote store holds texts, so a whole number may come as a JSON integer or as text.
void ReadInt(const Json& doc, const char* key, int& field) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_number_integer()) {
        int value = field;
        if (ReadJson(*it, value, common::JsonPath(key, &kRemoteRules))) field = value;
        return;
    }
    if (it->is_string()) {
        const std::string_view text = Trim(it->get_ref<const std::string&>());
        int value = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (first != last && *first == '+') ++first;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc{} && end == last && first != last) {
            field = value;
            return;
        }
    }
    LogKept(key, "is not a whole number");
}

void ReadBool(const Json& doc, const char* key, bool& field) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_boolean()) {
        field = it->get<bool>();
        return;
    }
    if (it->is_string()) {
        const std::string_view text = Trim(it->get_ref<const std::string&>());
        if (EqualsIgnoringCase(text, "true")) {
            field = true;
            return;
        }
        if (EqualsIgnoringCase(text, "false")) {
            field = false;
            return;
        }
    }
    LogKept(key, "is not true or false");
}

void ReadText(const Json& doc, const char* key, std::string& field) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
        return;
    }
    LogKept(key, "is not a text");
}

} // namespace

RemoteManager::Values RemoteManager::Read(std::string_view text, bool* ok) {
    Values v;
    std::string error;
    const auto doc = ParseJsonText(text, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Remote: the configuration is not a JSON object (" +
                           (doc ? std::string("wrong kind of value") : error) +
                           "); using the built-in values");
        if (ok) *ok = false;
        return v;
    }
    for (const auto& item : doc->items()) {
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), std::string_view(item.key())) == kKnownKeys.end())
            engine::Log::Info("Remote: unknown key '" + item.key() + "' ignored");
    }

    const Json& d = *doc;
    ReadInt(d, "inter_interval_time", v.InterstitialIntervalTime);
    ReadInt(d, "inter_level_frequency", v.InterstitialLevelFrequency);
    ReadInt(d, "inter_start_level", v.FirstInterstitialLevel);
    ReadInt(d, "inter_start_hour", v.FirstInterstitialHour);
    ReadInt(d, "rate_us_level", v.RateUsLevel);
    ReadInt(d, "first_rw_claim_level", v.FirstRwClaimLevel);
    ReadText(d, "difficulty_setting", v.DifficultySetting);
    ReadText(d, "price_list_130", v.PriceList);
    ReadText(d, "iap_product_data_05", v.IapProductData);
    ReadText(d, "level_list_1", v.LevelList);
    ReadText(d, "level_loop_list_07", v.LevelLoopList);
    ReadBool(d, "infinite_health_enabled", v.InfiniteHealth);
    ReadText(d, "hard_level_list", v.HardLevelList);
    ReadText(d, "hard_level_loop_list", v.HardLevelLoopList);
    ReadBool(d, "interstitial_fail_show", v.InterstitialFailShow);
    ReadBool(d, "banner_enabled", v.BannerEnabled);
    ReadBool(d, "home_enabled", v.HomeEnabled);
    ReadInt(d, "first_home_open_level", v.FirstHomeOpenLevel);
    bool useList103 = false; // only chooses which list key is read next
    ReadBool(d, "use_game_event_list103", useList103);
    ReadText(d, useList103 ? "game_event_list103" : "game_event_list08", v.GameEventList);
    ReadText(d, "game_event_data", v.GameEventData);
    ReadInt(d, "game_event_start_loop_day", v.GameEventStartLoopDay);
    ReadText(d, "timer_level_list141", v.TimerLevelList);
    ReadText(d, "timer_level_loop_list141", v.TimerLevelLoopList);
    ReadBool(d, "audio_settings_reset", v.AudioSettingsReset);
    ReadBool(d, "fail_offer_enabled", v.FailOfferEnabled);
    ReadInt(d, "session_delay", v.SessionDelay);
    ReadInt(d, "burger_fest_reward_index", v.BurgerFestRewardHolder);
    ReadInt(d, "cat_fest_reward_index", v.CatFestRewardHolder);
    ReadBool(d, "dynamic_4th_of_july_enabled", v.ForthOfJulyEnabled);
    if (ok) *ok = true;
    return v;
}

bool RemoteManager::LoadFromJsonText(std::string_view text) {
    bool ok = false;
    values_ = Read(text, &ok);
    return ok;
}

bool RemoteManager::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Remote: cannot open '" + path + "'; using the built-in values");
        values_ = Values{};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str());
}

} // namespace Ravi

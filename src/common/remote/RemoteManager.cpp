/*
 * Turns the remote JSON document into the process-wide values_ that the static getters read. Read
 * starts from the built-in defaults, lays the document over them, resets whole numbers that are
 * out of range and then picks one of two event lists. The Load functions replace values_ as a
 * whole, also on failure, so earlier values and a debug change of the first interstitial level do
 * not survive a reload. ValueFields is the single table of keys that reading, writing and the
 * range check share.
 */
#include "common/remote/RemoteManager.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"

#include <fstream>
#include <sstream>
#include <type_traits>

namespace Ravi {
namespace {

// The store keeps every value as text, so numbers and flags may come as texts too.
const common::JsonReadRules kRemoteRules{.source = "Remote", .reportUnknown = true, .storeOfTexts = true};

// The keys of the remote store, in reading order.
template <class S, class V> void ValueFields(S& s, V&& v) {
    // The text is the store's key and may differ from the field's name; changing it cuts the field
    // off from its stored value. GameEventList has no entry here, because RemoteDocument holds its
    // two candidates.
    v("inter_interval_time", s.InterstitialIntervalTime);
    v("inter_level_frequency", s.InterstitialLevelFrequency);
    v("inter_start_level", s.FirstInterstitialLevel);
    v("inter_start_hour", s.FirstInterstitialHour);
    v("rate_us_level", s.RateUsLevel);
    v("first_rw_claim_level", s.FirstRwClaimLevel);
    v("difficulty_setting", s.DifficultySetting);
    v("price_list_130", s.PriceList);
    v("iap_product_data_05", s.IapProductData);
    v("level_list_1", s.LevelList);
    v("level_loop_list_07", s.LevelLoopList);
    v("infinite_health_enabled", s.InfiniteHealth);
    v("hard_level_list", s.HardLevelList);
    v("hard_level_loop_list", s.HardLevelLoopList);
    v("interstitial_fail_show", s.InterstitialFailShow);
    v("banner_enabled", s.BannerEnabled);
    v("home_enabled", s.HomeEnabled);
    v("first_home_open_level", s.FirstHomeOpenLevel);
    v("game_event_data", s.GameEventData);
    v("game_event_start_loop_day", s.GameEventStartLoopDay);
    v("timer_level_list141", s.TimerLevelList);
    v("timer_level_loop_list141", s.TimerLevelLoopList);
    v("audio_settings_reset", s.AudioSettingsReset);
    v("fail_offer_enabled", s.FailOfferEnabled);
    v("session_delay", s.SessionDelay);
    v("burger_fest_reward_index", s.BurgerFestRewardHolder);
    v("cat_fest_reward_index", s.CatFestRewardHolder);
    v("dynamic_4th_of_july_enabled", s.ForthOfJulyEnabled);
}

// The document as the store has it: the values, and two event lists of which a flag picks one.
struct RemoteDocument {
    // Kept apart from RemoteValues so that the flag and both candidate lists stay out of what the
    // game reads.
    RemoteValues values;
    bool useGameEventList103 = false;
    std::string gameEventList103;
    std::string gameEventList08;

    template <class S, class V> static void Fields(S& s, V&& v) {
        ValueFields(s.values, v);
        v("use_game_event_list103", s.useGameEventList103);
        v("game_event_list103", s.gameEventList103);
        v("game_event_list08", s.gameEventList08);
    }
};

// A whole number outside its range is taken as a mistake of the store: the default stands.
void KeepInRange(RemoteValues& values) {
    const RemoteValues defaults;
    // Going through ValueFields supplies the store's key for the log line, which kRemoteRanges
    // does not hold.
    ValueFields(values, [&](std::string_view key, auto& field) {
        // Texts and flags are left out at compile time, as the comparisons below only fit int
        // fields.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>) {
            for (const RemoteRange& range : kRemoteRanges) {
                // Comparing addresses finds the range that belongs to this field; a field without
                // a range matches none and keeps its value. A rate_us_level of 0 misses its
                // minimum of 1 and goes back to 8.
                if (&(values.*range.field) != &field || (field >= range.min && field <= range.max)) continue;
                const int fallback = defaults.*range.field;
                std::string allowed = "at least " + std::to_string(range.min);
                if (range.max != std::numeric_limits<int>::max())
                    allowed = "from " + std::to_string(range.min) + " to " + std::to_string(range.max);
                engine::Log::Warning("Remote: '" + std::string(key) + "' is " + std::to_string(field) +
                                     ", not " + allowed + "; kept its default " + std::to_string(fallback));
                field = fallback;
            }
        }
    });
}

} // namespace

RemoteManager::Values RemoteManager::Read(std::string_view text, bool* ok) {
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    // Valid JSON of another kind, such as an array, is refused too; the parser has no error text
    // for that case, so the report words it itself.
    if (!doc || !doc->is_object()) {
        engine::Log::Report("Remote: the configuration is not a JSON object (" +
                            (doc ? std::string("wrong kind of value") : error) +
                            "); using the built-in values");
        if (ok) *ok = false;
        return Values{};
    }
    RemoteDocument read;
    common::ReadJson(*doc, read, common::JsonPath("", &kRemoteRules));
    // Runs after reading, when a stored number has already replaced its default; the default comes
    // from a fresh RemoteValues.
    KeepInRange(read.values);
    // Only the picked list reaches the game. The flag is false when the document lacks it, which
    // selects gameEventList08.
    read.values.GameEventList = read.useGameEventList103 ? read.gameEventList103 : read.gameEventList08;
    if (ok) *ok = true;
    return read.values;
}

std::string RemoteManager::ToJsonText(const Values& values) {
    // The flag is written as false with the list in gameEventList08, so Read picks the same list
    // again.
    RemoteDocument doc{values, false, {}, values.GameEventList};
    return common::ToJsonText(doc);
}

bool RemoteManager::LoadFromJsonText(std::string_view text) {
    bool ok = false;
    // Assigned without looking at ok, since Read returns the defaults when it fails.
    values_ = Read(text, &ok);
    return ok;
}

bool RemoteManager::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Report("Remote: cannot open '" + path + "'; using the built-in values");
        // Matches the outcome of unreadable text: the defaults replace whatever was loaded before.
        values_ = Values{};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str());
}

} // namespace Ravi

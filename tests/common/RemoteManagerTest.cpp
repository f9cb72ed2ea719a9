/*
 * Checks how a JSON document is turned into RemoteValues and how the process-wide copy is
 * replaced. Read starts from the built-in defaults and judges the values one by one: a wrong kind
 * or a number outside its range keeps that default and is logged, while the rest of the document
 * still counts. The ok flag and the result of LoadFromFile tell whether the document could be read
 * as an object, not whether its values were good. LoadFromJsonText and LoadFromFile change state
 * shared by the whole process, so a test that reads it back has to load first.
 */
#include "common/remote/RemoteManager.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace Ravi;

namespace {

// Compares with a freshly built RemoteValues, so the check follows the defaults when they change.
// A field added to the struct has to be added to this chain as well, or the tests that rely on it
// will not look at the new field.
bool IsDefault(const RemoteValues& v) {
    const RemoteValues d;
    return v.InterstitialIntervalTime == d.InterstitialIntervalTime &&
           v.InterstitialLevelFrequency == d.InterstitialLevelFrequency &&
           v.FirstInterstitialLevel == d.FirstInterstitialLevel &&
           v.FirstInterstitialHour == d.FirstInterstitialHour && v.RateUsLevel == d.RateUsLevel &&
           v.FirstRwClaimLevel == d.FirstRwClaimLevel && v.DifficultySetting == d.DifficultySetting &&
           v.PriceList == d.PriceList && v.IapProductData == d.IapProductData && v.LevelList == d.LevelList &&
           v.LevelLoopList == d.LevelLoopList && v.InfiniteHealth == d.InfiniteHealth &&
           v.HardLevelList == d.HardLevelList && v.HardLevelLoopList == d.HardLevelLoopList &&
           v.InterstitialFailShow == d.InterstitialFailShow && v.BannerEnabled == d.BannerEnabled &&
           v.HomeEnabled == d.HomeEnabled && v.FirstHomeOpenLevel == d.FirstHomeOpenLevel &&
           v.GameEventList == d.GameEventList && v.GameEventData == d.GameEventData &&
           v.GameEventStartLoopDay == d.GameEventStartLoopDay && v.TimerLevelList == d.TimerLevelList &&
           v.TimerLevelLoopList == d.TimerLevelLoopList && v.AudioSettingsReset == d.AudioSettingsReset &&
           v.FailOfferEnabled == d.FailOfferEnabled && v.SessionDelay == d.SessionDelay &&
           v.BurgerFestRewardHolder == d.BurgerFestRewardHolder &&
           v.CatFestRewardHolder == d.CatFestRewardHolder && v.ForthOfJulyEnabled == d.ForthOfJulyEnabled;
}

} // namespace

// Spells the defaults out as literals. The other tests compare with a default-built struct and
// would follow a changed default without complaint, so this is the place that notices it.
TEST(RemoteManager, BuiltInDefaults) {
    const RemoteValues v = RemoteManager::Read("{}");
    EXPECT_EQ(v.InterstitialIntervalTime, 60);
    EXPECT_EQ(v.InterstitialLevelFrequency, 2);
    EXPECT_EQ(v.FirstInterstitialLevel, 20);
    EXPECT_EQ(v.FirstInterstitialHour, 0);
    EXPECT_EQ(v.RateUsLevel, 8);
    EXPECT_EQ(v.FirstRwClaimLevel, 15);
    // Walks over pointers to the text fields, which avoids copying them into the list.
    for (const auto* text : {&v.DifficultySetting, &v.PriceList, &v.IapProductData, &v.LevelList,
                             &v.LevelLoopList, &v.HardLevelList, &v.HardLevelLoopList, &v.GameEventList,
                             &v.GameEventData, &v.TimerLevelList, &v.TimerLevelLoopList})
        EXPECT_EQ(*text, "");
    EXPECT_TRUE(v.InfiniteHealth);
    EXPECT_TRUE(v.InterstitialFailShow);
    EXPECT_TRUE(v.BannerEnabled);
    EXPECT_TRUE(v.HomeEnabled);
    EXPECT_EQ(v.FirstHomeOpenLevel, 10);
    EXPECT_EQ(v.GameEventStartLoopDay, 0);
    EXPECT_TRUE(v.AudioSettingsReset);
    EXPECT_TRUE(v.FailOfferEnabled);
    EXPECT_EQ(v.SessionDelay, 10);
    EXPECT_EQ(v.BurgerFestRewardHolder, 0);
    EXPECT_EQ(v.CatFestRewardHolder, 0);
    EXPECT_FALSE(v.ForthOfJulyEnabled);
}

// The game event list comes from one of two keys: game_event_list08, or game_event_list103 when
// use_game_event_list103 is true. The choice has no fallback: with the flag on and the 103 key
// absent the list is empty, although 08 holds "old". The flag may be the boolean true or the text
// "true".
TEST(RemoteManager, OverridesReachTheirOwnFieldOnly) {
    const struct {
        const char* doc;
        std::function<bool(const RemoteValues&)> holds;
    } cases[] = {
        {R"({"inter_level_frequency":3})",
         [](const RemoteValues& v) {
             // The second half checks that a neighbouring key's field is left at its default.
             return v.InterstitialLevelFrequency == 3 && v.InterstitialIntervalTime == 60;
         }},
        {R"({"inter_interval_time":"90"})",
         [](const RemoteValues& v) { return v.InterstitialIntervalTime == 90; }},
        {R"({"inter_start_level":" -4 "})",
         [](const RemoteValues& v) { return v.FirstInterstitialLevel == -4; }},
        {R"({"inter_start_hour":24,"rate_us_level":12,"first_rw_claim_level":0})",
         [](const RemoteValues& v) {
             return v.FirstInterstitialHour == 24 && v.RateUsLevel == 12 && v.FirstRwClaimLevel == 0;
         }},
        {R"({"difficulty_setting":"{\"a\":1}","price_list_130":"p","iap_product_data_05":"i"})",
         [](const RemoteValues& v) {
             // The setting is a JSON text inside a JSON string. Read undoes the outer escaping and
             // hands the inner document on as text, without parsing it.
             return v.DifficultySetting == R"({"a":1})" && v.PriceList == "p" && v.IapProductData == "i";
         }},
        {R"({"level_list_1":"1,2,3","level_loop_list_07":"4,5","hard_level_list":"7","hard_level_loop_list":"8"})",
         [](const RemoteValues& v) {
             // Level lists stay the text that was sent, commas included; splitting them is not
             // part of Read.
             return v.LevelList == "1,2,3" && v.LevelLoopList == "4,5" && v.HardLevelList == "7" &&
                    v.HardLevelLoopList == "8";
         }},
        {R"({"infinite_health_enabled":false,"interstitial_fail_show":"False","banner_enabled":" false "})",
         [](const RemoteValues& v) {
             // Three spellings of false are taken: the boolean, "False" with a capital, and "
             // false " with spaces around it. The defaults are true, so a value that was passed
             // over would show.
             return !v.InfiniteHealth && !v.InterstitialFailShow && !v.BannerEnabled;
         }},
        {R"({"home_enabled":false,"first_home_open_level":25})",
         [](const RemoteValues& v) { return !v.HomeEnabled && v.FirstHomeOpenLevel == 25; }},
        {R"({"game_event_list08":"old","game_event_list103":"new"})",
         [](const RemoteValues& v) { return v.GameEventList == "old"; }},
        {R"({"use_game_event_list103":true,"game_event_list08":"old","game_event_list103":"new"})",
         [](const RemoteValues& v) { return v.GameEventList == "new"; }},
        {R"({"use_game_event_list103":"true","game_event_list08":"old"})",
         [](const RemoteValues& v) { return v.GameEventList.empty(); }},
        {R"({"game_event_data":"d","game_event_start_loop_day":3})",
         [](const RemoteValues& v) { return v.GameEventData == "d" && v.GameEventStartLoopDay == 3; }},
        {R"({"timer_level_list141":"t","timer_level_loop_list141":"u"})",
         [](const RemoteValues& v) { return v.TimerLevelList == "t" && v.TimerLevelLoopList == "u"; }},
        {R"({"audio_settings_reset":false,"fail_offer_enabled":false,"session_delay":30})",
         [](const RemoteValues& v) {
             return !v.AudioSettingsReset && !v.FailOfferEnabled && v.SessionDelay == 30;
         }},
        {R"({"burger_fest_reward_index":2,"cat_fest_reward_index":1,"dynamic_4th_of_july_enabled":true})",
         [](const RemoteValues& v) {
             // This flag is false by default, unlike the other switches, so its override has to be
             // true to be seen.
             return v.BurgerFestRewardHolder == 2 && v.CatFestRewardHolder == 1 && v.ForthOfJulyEnabled;
         }},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const RemoteValues v = RemoteManager::Read(c.doc, &ok);
        EXPECT_TRUE(ok) << c.doc;
        EXPECT_TRUE(c.holds(v)) << c.doc;
    }
}

// Numbers may come as text, but the whole text has to be one integer that fits an int: "10 min"
// and "10.5" are refused, and so is 99999999999, which is above 2147483647. 1e400 is valid JSON
// beyond the range of a double and must not make the document unreadable. A number is not turned
// into text, nor 1 into true.
TEST(RemoteManager, ValuesOfTheWrongKindKeepTheDefaultAndAreLogged) {
    const char* cases[] = {
        R"({"session_delay":10.5})",
        R"({"session_delay":"10.5"})",
        R"({"session_delay":"ten"})",
        R"({"session_delay":"10 min"})",
        R"({"session_delay":""})",
        R"({"session_delay":99999999999})",
        R"({"session_delay":"99999999999"})",
        R"({"session_delay":true})",
        R"({"session_delay":null})",
        R"({"session_delay":[10]})",
        R"({"session_delay":1e400})",
        R"({"home_enabled":1})",
        R"({"home_enabled":"yes"})",
        R"({"home_enabled":{}})",
        R"({"price_list_130":{"coins":5}})",
        R"({"level_list_1":12})",
        R"({"level_list_1":null})",
    };
    for (const char* doc : cases) {
        LogCapture log;
        bool ok = false;
        EXPECT_TRUE(IsDefault(RemoteManager::Read(doc, &ok))) << doc;
        EXPECT_TRUE(ok) << doc;
        // The default of session_delay is 10, so cutting 10.5 or reading the front of "10 min"
        // would give the same value as refusing it. The log line is what tells the two apart.
        EXPECT_FALSE(log.lines.empty()) << doc;
    }
}

TEST(RemoteManager, UnreadableDocumentsKeepEveryDefault) {
    for (const char* doc : {"", "[1,2]", "\"home_enabled\"", R"({"home_enabled":false)", "{'a':1}"}) {
        LogCapture log;
        // Starts as true so that the check below proves Read has set it to false. In the document
        // without its closing brace, home_enabled is already false when the text ends, and that
        // value must not leak into the result.
        bool ok = true;
        EXPECT_TRUE(IsDefault(RemoteManager::Read(doc, &ok))) << doc;
        EXPECT_FALSE(ok) << doc;
        EXPECT_FALSE(log.lines.empty()) << doc;
    }
}

// The lower limits differ by key. inter_level_frequency and rate_us_level refuse 0, while
// first_home_open_level and session_delay accept it. inter_start_level took -4 in the override
// test, so a negative number is not refused everywhere. "-2147483648" fits an int and is turned
// down by its range, not by parsing.
TEST(RemoteManager, NumbersOutsideTheirRangeKeepTheDefaultAndAreLogged) {
    const struct {
        const char* doc;
        std::function<bool(const RemoteValues&)> holds;
    } cases[] = {
        {R"({"first_home_open_level":-1})", [](const RemoteValues& v) { return v.FirstHomeOpenLevel == 10; }},
        {R"({"first_home_open_level":"-2147483648","session_delay":-5})",
         [](const RemoteValues& v) { return v.FirstHomeOpenLevel == 10 && v.SessionDelay == 10; }},
        {R"({"inter_level_frequency":0,"inter_interval_time":-1,"inter_start_hour":-3})",
         [](const RemoteValues& v) {
             return v.InterstitialLevelFrequency == 2 && v.InterstitialIntervalTime == 60 &&
                    v.FirstInterstitialHour == 0;
         }},
        {R"({"rate_us_level":0,"first_rw_claim_level":-1,"game_event_start_loop_day":-7})",
         [](const RemoteValues& v) {
             return v.RateUsLevel == 8 && v.FirstRwClaimLevel == 15 && v.GameEventStartLoopDay == 0;
         }},
        {R"({"burger_fest_reward_index":-1,"cat_fest_reward_index":-2,"session_delay":0})",
         [](const RemoteValues& v) {
             // The refusal is per value: the two negative indexes fall back while the 0 beside
             // them replaces the default delay of 10.
             return v.BurgerFestRewardHolder == 0 && v.CatFestRewardHolder == 0 && v.SessionDelay == 0;
         }},
    };
    for (const auto& c : cases) {
        LogCapture log;
        bool ok = false;
        const RemoteValues v = RemoteManager::Read(c.doc, &ok);
        EXPECT_TRUE(ok) << c.doc;
        EXPECT_TRUE(c.holds(v)) << c.doc;
        EXPECT_TRUE(log.Contains("; kept its default")) << c.doc;
    }
    // The edges of the ranges are values like any other.
    LogCapture log;
    // These are the smallest accepted values of the four keys; an empty log shows that none was
    // taken for a refusal.
    const RemoteValues edge = RemoteManager::Read(
        R"({"first_home_open_level":0,"inter_level_frequency":1,"rate_us_level":1,"session_delay":0})");
    EXPECT_EQ(edge.FirstHomeOpenLevel, 0);
    EXPECT_EQ(edge.InterstitialLevelFrequency, 1);
    EXPECT_EQ(edge.RateUsLevel, 1);
    EXPECT_EQ(edge.SessionDelay, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(RemoteManager, AnUnreadableFileIsReportedWithTheLogOffAndGivesTheDefaults) {
    const auto dir = std::filesystem::temp_directory_path();
    const struct {
        const char* name;
        const char* text; // nullptr: no such file
        const char* line;
    } cases[] = {
        {"knot_remote_missing.json", nullptr, "cannot open"},
        {"knot_remote_empty.json", "", "not a JSON object"},
        {"knot_remote_text.json", "home_enabled=false", "not a JSON object"},
        {"knot_remote_list.json", R"([{"home_enabled":false}])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        const auto path = dir / c.name;
        std::filesystem::remove(path);
        if (c.text) std::ofstream(path) << c.text;
        // Puts a value that is not the default into the shared state first. Without it the check
        // after the failed load would pass even if LoadFromFile had left the old values in place.
        RemoteManager::LoadFromJsonText(R"({"home_enabled":false})");
        // The capture runs with the log switched off and starts after the setup load. The one line
        // expected below is therefore the failure report, which has to come through regardless of
        // that setting.
        LogCapture log(false);
        EXPECT_FALSE(RemoteManager::LoadFromFile(path.string())) << c.name;
        EXPECT_TRUE(IsDefault(RemoteManager::Get())) << c.name;
        // ASSERT rather than EXPECT, since the messages below index lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << log.lines[0];
        EXPECT_TRUE(log.Contains("using the built-in values")) << log.lines[0];
        std::filesystem::remove(path);
    }
}

TEST(RemoteManager, LoadsProcessWideFromAFile) {
    const auto path = std::filesystem::temp_directory_path() / "knot_remote_config_test.json";
    {
        // The block closes the stream, so the text is on disk before LoadFromFile opens it.
        std::ofstream out(path);
        out << R"({"home_enabled":false,"first_home_open_level":4,"session_delay":"oops"})";
    }
    {
        LogCapture log;
        // The load counts as successful despite "oops": that one value falls back to 10, while the
        // two good ones take effect.
        EXPECT_TRUE(RemoteManager::LoadFromFile(path.string()));
        EXPECT_FALSE(RemoteManager::HomeEnabled());
        EXPECT_EQ(RemoteManager::FirstHomeOpenLevel(), 4);
        EXPECT_EQ(RemoteManager::SessionDelay(), 10);
        EXPECT_TRUE(log.Contains("session_delay"));
    }
    std::filesystem::remove(path);
    {
        LogCapture log;
        // A failed load also throws away what the earlier one set, so home_enabled goes from false
        // back to true.
        EXPECT_FALSE(RemoteManager::LoadFromFile(path.string()));
        EXPECT_TRUE(IsDefault(RemoteManager::Get()));
        EXPECT_TRUE(RemoteManager::HomeEnabled());
    }
}

TEST(RemoteManager, WrittenValuesReadBackUnchanged) {
    const RemoteValues read = RemoteManager::Read(
        R"({"session_delay":"7","home_enabled":"False","level_list_1":"3,1,2","use_game_event_list103":true,)"
        R"("game_event_list103":"spin","game_event_list08":"race"})");
    // The written text has to preserve this choice. Reading picks between two keys by a flag, so
    // "spin" stored without the means to select it again would not come back.
    ASSERT_EQ(read.GameEventList, "spin");
    const std::string text = RemoteManager::ToJsonText(read);
    LogCapture log;
    bool ok = false;
    // The input used the texts "7" and "False"; the comparison is on the values they became, not
    // on their spelling.
    EXPECT_EQ(RemoteManager::Read(text, &ok), read);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.lines.empty()) << "every written key is one the store has";
    // Writing what was read back gives the same text, so repeated saving and loading does not
    // drift.
    EXPECT_EQ(RemoteManager::ToJsonText(RemoteManager::Read(text)), text);
}

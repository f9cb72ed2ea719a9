/*
 * Turns the game's analytics calls into Walrus reports, and passes a few of them on to the app
 * analytics and attribution services reached through AnalyticsSink. Most methods pick a fixed
 * event name, build their parameters and hand both to one of the Report helpers; ordinary level
 * events and money changes use dedicated Walrus calls instead. Event names and parameter keys are
 * literals that do not always follow the method names, so renaming a method does not rename its
 * report. IAPPurchase and LtvUpdate hold most of the branching, and LtvUpdate also writes the
 * save.
 */
#include "services/analytics/TinyAnalytics.h"

#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/AttributionTokens.h"
#include "services/analytics/Walrus.h"
#include "services/ltv/LtvManager.h"
#include "services/shop/ShopEvents.h"

#include <algorithm>
#include <array>

namespace services {
namespace {

using WalrusSDK::Params;

// Looks an enumeration value up by position in its name table and falls back to the number as
// text, so an unlisted value is still reported. With a table of three names, value 1 gives the
// second name and value 7 gives "7". A negative value becomes a very large index in the unsigned
// cast, fails the size test and also comes out as its number.
template <class E> std::string Name(E value) {
    const auto names = common::kEnumNames<E>;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}

// Used where an event sends a count as text. Other events give the int to Set directly, so 3
// reaches Set as "3" in some reports and as 3 in others; keep the form an event already has when
// editing it.
std::string Text(int value) {
    return std::to_string(value);
}

// The capitalised words are the reported values, so a filter on didWin has to match "True" or
// "False" exactly.
std::string Flag(bool value) {
    return value ? "True" : "False";
}

// For events that carry only a name and a level: the parameter argument is nullptr, not an empty
// set.
void Report(const char* type, int level) {
    Walrus::Event(type, level, nullptr);
}

// Takes the parameters by const reference, so a chain built right in the argument list stays alive
// until the call returns.
void Report(const char* type, int level, const Params& parameters) {
    Walrus::Event(type, level, parameters);
}

// The switch has no default, which lets compilers that check enumeration switches point out a
// result added later without a case.
std::string_view ResultName(BKRewardedAdResult result) {
    switch (result) {
    case BKRewardedAdResult::Failed:
        return "Failed";
    case BKRewardedAdResult::Skipped:
        return "Skipped";
    case BKRewardedAdResult::Finished:
        return "Finished";
    }
    // Reached only when the value matches none of the cases; counting it as Failed keeps an
    // unknown result from being reported as a finished ad.
    return "Failed";
}

} // namespace

// The names are in the order of the enumeration's values, so 3 gives "Platinum", and anything past
// the fifth entry gives "Bronze". The views point at string literals and stay valid after the
// call.
std::string_view LeagueTypeName(LeagueType type) {
    static constexpr std::array<std::string_view, 5> kNames{"Bronze", "Silver", "Gold", "Platinum",
                                                            "Diamond"};
    // The unsigned cast lets a single comparison cover both ends, because a negative value turns
    // into an index far above the size.
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("Bronze");
}

// Value 0 is "Win", 1 is "Lose" and 2 is "Draw". The table size is written out: a new name without
// a larger size does not compile, while a larger size without a name leaves an empty entry that
// passes the range test and is reported as blank.
std::string_view BattleResultName(BattleResult result) {
    static constexpr std::array<std::string_view, 3> kNames{"Win", "Lose", "Draw"};
    const auto i = static_cast<std::size_t>(result);
    return i < kNames.size() ? kNames[i] : std::string_view("Draw");
}

// Position decides the name here too: 1 gives "RankFail" and 2 gives "OneShotFail". Reordering the
// enumeration without the table would mislabel results with no compile error.
std::string_view TreasureClimbResultTypeName(TreasureClimbResultType type) {
    static constexpr std::array<std::string_view, 3> kNames{"Success", "RankFail", "OneShotFail"};
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("Success");
}

// Matches exact levels only. The steps are five up to level 20 and ten after that, so 20 and 30
// match while 25 does not, and no level above 100 does.
bool TinyAnalytics::IsMilestoneLevel(int level) {
    static constexpr std::array<int, 12> kLevels{5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    return std::find(kLevels.begin(), kLevels.end(), level) != kLevels.end();
}

void TinyAnalytics::LevelStarted(int currentLevel, const std::string& sceneName, int money) {
    // The parameters need a name here because the Walrus level calls take their address, unlike
    // Report, which accepts a temporary. The scene name is an argument of its own and is not
    // repeated among them.
    const Params p = Params::New().Set("money", money);
    Walrus::LevelStarted(currentLevel, sceneName, &p);
    if (IsMilestoneLevel(currentLevel))
        AnalyticsSink::AppAnalytics().LogEvent("level_completed_" + std::to_string(currentLevel));
}

void TinyAnalytics::LevelSuccess(int currentLevel, const std::string& sceneName, float time, int spentMoney) {
    // The time passes through Walrus::AsReported before it is set, as the other durations in these
    // reports do, while the money spent is set as a plain int.
    const Params p = Params::New().Set("time", Walrus::AsReported(time)).Set("money_spent", spentMoney);
    Walrus::LevelCompleted(currentLevel, sceneName, &p);
}

void TinyAnalytics::LevelFail(int currentLevel, const std::string& sceneName, int health, float time,
                              FailType failType) {
    // FailTypeName's result is copied into a std::string before it is set, the same treatment the
    // other looked-up names get.
    const Params p = Params::New()
                         .Set("health", health)
                         .Set("time", Walrus::AsReported(time))
                         .Set("fail_type", std::string(Game::ManagerSystem::FailTypeName(failType)));
    Walrus::LevelFailed(currentLevel, sceneName, &p);
}

// One-shot levels are sent as general events, not through the Walrus level calls, so the scene
// name has to travel as a parameter. They also skip the milestone test that LevelStarted makes.
void TinyAnalytics::LevelStartedOneShot(int currentLevel, const std::string& sceneName, int money) {
    Report("level_started_one_shot", currentLevel,
           Params::New().Set("scene_name", sceneName).Set("money", money));
}

// Carries no money figure, unlike LevelSuccess; the interface does not pass one for one-shot
// levels.
void TinyAnalytics::LevelSuccessOneShot(int currentLevel, const std::string& sceneName, float time) {
    Report("level_success_one_shot", currentLevel,
           Params::New().Set("scene_name", sceneName).Set("time", Walrus::AsReported(time)));
}

// Sends the same three values as LevelFail under the same keys, with scene_name added, so the two
// kinds of failure can be compared field by field.
void TinyAnalytics::LevelFailOneShot(int currentLevel, const std::string& sceneName, int health, float time,
                                     FailType failType) {
    Report("level_fail_one_shot", currentLevel,
           Params::New()
               .Set("scene_name", sceneName)
               .Set("health", health)
               .Set("time", Walrus::AsReported(time))
               .Set("fail_type", std::string(Game::ManagerSystem::FailTypeName(failType))));
}

void TinyAnalytics::TryToPass(int currentLevel, int tryCount) {
    Report("try_to_pass", currentLevel, Params::New().Set("try_count", tryCount));
}

// The item type goes under booster_type here, but under type in the three PowerUp reports, whose
// event names also begin with booster.
void TinyAnalytics::BoosterUsed(int currentLevel, Ravi::ItemType type) {
    Report("booster_used", currentLevel, Params::New().Set("booster_type", Name(type)));
}

// The event name is not fixed: it comes from the ad's placement, so each result is filed under the
// place the ad was shown and the outcome is a parameter. A skipped ad sends that one event; a
// finished one also sends watch_rewarded to app analytics.
void TinyAnalytics::RewardedResult(const BKRewardedAdResultEvent& event, int currentLevelIndex) {
    Report(PlacementName(event.impressionType), currentLevelIndex,
           Params::New().Set("result", std::string(ResultName(event.result))));
    if (event.result == BKRewardedAdResult::Finished)
        AnalyticsSink::AppAnalytics().LogEvent("watch_rewarded");
}

void TinyAnalytics::IAPPurchase(const IAPPurchaseEvent& e, int currentLevel) {
    // Taken before the branch because both the restore and the buy report it. A product with no
    // entry in the name table appears as its number.
    const std::string id = Name(e.productId);
    // A restore or a delivery of an earlier run's purchase is no new revenue: it is reported as
    // what it is, and the revenue events stay with the buy.
    if (!e.isBuy) {
        // The early return keeps restores out of both revenue calls below, so one payment is not
        // counted again each time it is restored.
        Report("iap_restored", currentLevel, Params::New().Set("id", id));
        return;
    }
    // An empty token means there is nothing to send to attribution for this product. Only that
    // call is skipped: the Walrus event and the app analytics purchase below still go out, so a
    // buy gives two reports without a token and three with one.
    if (const std::string_view token = AttributionTokens::Get().Product(e.productId); !token.empty())
        AnalyticsSink::Attribution().TrackRevenue(token, Walrus::AsReported(e.amount), e.currency);
    Report("iap_purchase", currentLevel, Params::New().Set("id", id));
    // The amount goes out as it arrived, whereas the attribution call above sends it through
    // Walrus::AsReported. The transaction id is passed only here.
    AnalyticsSink::AppAnalytics().LogPurchase(e.currency, e.transactionID, e.amount, id);
}

// The message from the failed purchase is sent as the reason unchanged, so its wording decides how
// failures group in the reports.
void TinyAnalytics::IAPFailed(const IAPFailedEvent& e, int currentLevel) {
    Report("iap_failed", currentLevel, Params::New().Set("id", Name(e.productId)).Set("reason", e.message));
}

void TinyAnalytics::IAPStarted(const IAPStartedEvent& e, int currentLevel) {
    Report("iap_started", currentLevel, Params::New().Set("id", Name(e.productId)));
}

// Uses the Walrus transaction call, not an event: the change comes first, then the total. If 50
// coins are added and the record's total is 250, the call carries 50, 250 and the source.
void TinyAnalytics::MoneyUpdate(const Ravi::MoneyUpdateEvent& e, int currentLevel) {
    Walrus::Transaction("Money", currentLevel, e.amount, e.totalMoney, e.source);
}

void TinyAnalytics::LifeReFillPurchased(int currentLevel) {
    Report("life_refill_purchased", currentLevel);
}

void TinyAnalytics::LifeReFillCantAfford(int currentLevel) {
    Report("life_refill_cantafford", currentLevel);
}

void TinyAnalytics::ClickKeepPlaying(int currentLevel) {
    Report("keep_playing_clicked", currentLevel);
}

// The try count is sent as text and the event type by name, or by number if the type has no name.
// Unlike the older-style keys such as try_count, these two are in camel case.
void TinyAnalytics::KeepPlayingPurchased(int currentLevel, int giveUpTryCount,
                                         Ravi::GameEventType eventType) {
    Report("keep_playing_purchased", currentLevel,
           Params::New().Set("giveUpTryCount", Text(giveUpTryCount)).Set("eventType", Name(eventType)));
}

void TinyAnalytics::KeepPlayingCantAfford(int currentLevel) {
    Report("keep_playing_cantafford", currentLevel);
}

void TinyAnalytics::GiveUp(int currentLevel) {
    Report("giveup_clicked", currentLevel);
}

// Reported as a booster event, like the next method and PowerUpNotEnough, so a search for power-up
// names in the reports finds none of the three.
void TinyAnalytics::PowerUpPurchased(int currentLevel, Ravi::ItemType type) {
    Report("booster_purchased", currentLevel, Params::New().Set("type", Name(type)));
}

void TinyAnalytics::PowerUpCantAfford(int currentLevel, Ravi::ItemType type) {
    Report("booster_cantafford", currentLevel, Params::New().Set("type", Name(type)));
}

void TinyAnalytics::Retry(int currentLevel) {
    Report("retry_clicked", currentLevel);
}

void TinyAnalytics::ShopButtonClicked(int currentLevel) {
    Report("shop_clicked", currentLevel);
}

void TinyAnalytics::PowerUpNotEnough(int currentLevel, Ravi::ItemType type) {
    Report("booster_not_enough", currentLevel, Params::New().Set("type", Name(type)));
}

void TinyAnalytics::RegularGoldPassPurchased(int currentLevel, int stage) {
    Report("regular_gold_pass_purchased", currentLevel, Params::New().Set("stage", Text(stage)));
}

void TinyAnalytics::UltimateGoldPassPurchased(int currentLevel, int stage) {
    Report("ultimate_gold_pass_purchased", currentLevel, Params::New().Set("stage", Text(stage)));
}

void TinyAnalytics::CollectAllClicked(int currentLevel, int collectableRewardCount) {
    Report("collect_all_clicked", currentLevel,
           Params::New().Set("collectableRewardCount", Text(collectableRewardCount)));
}

// Both numbers go out as text. They are separate measures, the stage reached and the coins
// collected, and neither is derived from the other here.
void TinyAnalytics::BattlePassEnded(int currentLevel, int stage, int collectedCoins) {
    Report("battle_pass_ended", currentLevel,
           Params::New().Set("stage", Text(stage)).Set("collectedCoins", Text(collectedCoins)));
}

// Uses the same three keys as WinStreakSuccess, so the event name alone separates a lost streak
// from a won one. A parameter added to one belongs in the other if the two are to stay comparable.
void TinyAnalytics::WinStreakFail(int currentLevel, int ladderIndex, int ladderFailCount,
                                  int winStreakCount) {
    Report("win_streak_fail", currentLevel,
           Params::New()
               .Set("ladderIndex", Text(ladderIndex))
               .Set("ladderFailCount", Text(ladderFailCount))
               .Set("winStreakCount", Text(winStreakCount)));
}

void TinyAnalytics::WinStreakSuccess(int currentLevel, int ladderIndex, int ladderFailCount,
                                     int winStreakCount) {
    Report("win_streak_success", currentLevel,
           Params::New()
               .Set("ladderIndex", Text(ladderIndex))
               .Set("ladderFailCount", Text(ladderFailCount))
               .Set("winStreakCount", Text(winStreakCount)));
}

void TinyAnalytics::CityCompleted(int currentLevel, int cityIndex) {
    Report("city_completed", currentLevel, Params::New().Set("cityIndex", Text(cityIndex)));
}

void TinyAnalytics::OpenMetaUiEvent(int currentLevel) {
    Report("open_meta_ui", currentLevel);
}

void TinyAnalytics::BattlePassOpened(int currentLevel) {
    Report("battle_pass_opened", currentLevel);
}

void TinyAnalytics::BattlePassRewardCollected(int currentLevel, int stage) {
    Report("battle_pass_reward_collected", currentLevel, Params::New().Set("stage", Text(stage)));
}

void TinyAnalytics::WinStreakOpened(int currentLevel) {
    Report("win_streak_opened", currentLevel);
}

// The win count travels under the key stage, the key the battle pass reward report also uses, so
// the event name is needed to tell what the number means.
void TinyAnalytics::WinStreakRewardCollected(int currentLevel, int winCount) {
    Report("win_streak_reward_collected", currentLevel, Params::New().Set("stage", Text(winCount)));
}

void TinyAnalytics::SpinOpenEvent(int currentLevel) {
    Report("spin_open", currentLevel);
}

void TinyAnalytics::SpinCloseEvent(int currentLevel) {
    Report("spin_close", currentLevel);
}

void TinyAnalytics::BattlePassGoldPassOfferPurchased(int currentLevel) {
    Report("battle_pass_gold_pass_offer_purchased", currentLevel);
}

void TinyAnalytics::LeaguesJoined(int currentLevel) {
    Report("leagues_joined", currentLevel);
}

void TinyAnalytics::TugOfWarBattleEntered(int currentLevel, int battleCount) {
    Report("tug_of_war_battle_entered", currentLevel, Params::New().Set("battleCount", Text(battleCount)));
}

// The score is sent as text next to the result's name; a result outside the table is reported as
// "Draw".
void TinyAnalytics::TugOfWarBattleEnded(int currentLevel, int score, BattleResult battleResult) {
    Report("tug_of_war_battle_ended", currentLevel,
           Params::New()
               .Set("score", Text(score))
               .Set("battleResult", std::string(BattleResultName(battleResult))));
}

// The hours left are the value given by the caller for the moment of joining; nothing is computed
// from the clock here. Both leagues go through LeagueTypeName, so an unknown one shows as "Bronze"
// and may look like a real demotion.
void TinyAnalytics::LeaguesEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank,
                                 LeagueType startLeague, LeagueType endLeague) {
    Report("leagues_ended", currentLevel,
           Params::New()
               .Set("hoursLeftWhenJoined", Walrus::AsReported(hoursLeftWhenJoined))
               .Set("score", Text(score))
               .Set("rank", Text(rank))
               .Set("startLeague", std::string(LeagueTypeName(startLeague)))
               .Set("endLeague", std::string(LeagueTypeName(endLeague))));
}

void TinyAnalytics::BullseyeJoined(int currentLevel) {
    Report("bullseye_joined", currentLevel);
}

// The same leading fields as LeaguesEnded, without the leagues, and again with the score and rank
// as text.
void TinyAnalytics::BullseyeEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank) {
    Report("bullseye_ended", currentLevel,
           Params::New()
               .Set("hoursLeftWhenJoined", Walrus::AsReported(hoursLeftWhenJoined))
               .Set("score", Text(score))
               .Set("rank", Text(rank)));
}

void TinyAnalytics::VideoMeterEventAdsWatched(int currentLevel, int adsCount) {
    Report("video_meter_event_ads_watched", currentLevel, Params::New().Set("adsCount", Text(adsCount)));
}

void TinyAnalytics::CityOfferOpened(int currentLevel) {
    Report("city_offer_opened", currentLevel);
}

void TinyAnalytics::CityOfferClosed(int currentLevel) {
    Report("city_offer_closed", currentLevel);
}

void TinyAnalytics::ChoseOneOfferOpened(int currentLevel) {
    Report("chose_one_offer_opened", currentLevel);
}

void TinyAnalytics::ChoseOneOfferClosed(int currentLevel) {
    Report("chose_one_offer_closed", currentLevel);
}

void TinyAnalytics::CatFestEventOpened(int currentLevel) {
    Report("cat_fest_event_opened", currentLevel);
}

void TinyAnalytics::CatFestEventClosed(int currentLevel) {
    Report("cat_fest_event_closed", currentLevel);
}

void TinyAnalytics::NullSlotModule(int currentLevel) {
    Report("null_slot_module_event", currentLevel);
}

void TinyAnalytics::BullseyeNotJoined(int currentLevel) {
    Report("bullseye_not_joined", currentLevel);
}

void TinyAnalytics::LeaguesNotJoined(int currentLevel) {
    Report("leagues_not_joined", currentLevel);
}

void TinyAnalytics::GiftFrenzyEventOpened(int currentLevel) {
    Report("burger_fest_event_opened", currentLevel);
}

void TinyAnalytics::GiftFrenzyEventClosed(int currentLevel) {
    Report("burger_fest_event_closed", currentLevel);
}

// purchaseVal is sent under the key index and as an int, not as text. GiftFrenzyPurchased does the
// same under its burger_fest name.
void TinyAnalytics::CatFestPurchased(int currentLevel, int purchaseVal) {
    Report("cat_fest_purchase_event", currentLevel, Params::New().Set("index", purchaseVal));
}

void TinyAnalytics::GiftFrenzyPurchased(int currentLevel, int purchaseVal) {
    Report("burger_fest_purchase_event", currentLevel, Params::New().Set("index", purchaseVal));
}

// The rank and level index go as ints here, while the leagues and bullseye reports send rank as
// text, so a query across these events has to allow for both forms.
void TinyAnalytics::TreasureClimbRaceEnded(int currentLevel, int rank, int levelIndex,
                                           TreasureClimbResultType resultType, float minutesPassedSinceJoin) {
    Report("treasure_climb_race_ended_event", currentLevel,
           Params::New()
               .Set("rank", rank)
               .Set("levelIndex", levelIndex)
               .Set("resultType", std::string(TreasureClimbResultTypeName(resultType)))
               .Set("minutesPassedSinceJoin", Walrus::AsReported(minutesPassedSinceJoin)));
}

// Evaluates once and works from that result: one event for each threshold reached, at most one for
// an interval, then the save. If thresholds 0 and 1 and interval 2 are reached, Walrus gets three
// events, and attribution gets up to three, depending on which tokens are set.
void TinyAnalytics::LtvUpdate(int currentLevel, float ltv, Ravi::DataManager& dataManager) {
    const LtvMilestones reached = EvaluateLtv(dataManager.GameData, ltv);
    const AttributionTokens& tokens = AttributionTokens::Get();
    // A single update can pass several thresholds, so each is reported separately. The entries are
    // positions in LtvData::kThresholds, not amounts, and they are used without a range check, so
    // the evaluation has to return valid positions.
    for (const int i : reached.thresholds) {
        if (const std::string_view token = tokens.LtvThreshold(i); !token.empty())
            AnalyticsSink::Attribution().TrackEvent(token);
        // Reports the threshold that was passed, not the player's exact revenue, so players who
        // reach the same milestone send the same number. This happens with or without an
        // attribution token.
        Report(
            "ltv_reached", currentLevel,
            Params::New().Set("ltv", Walrus::AsReported(LtvData::kThresholds[static_cast<std::size_t>(i)])));
    }
    // A negative interval means none was reached and must be tested before the cast, which would
    // turn it into a huge index.
    if (reached.interval >= 0) {
        const auto& window = LtvData::kIntervals[static_cast<std::size_t>(reached.interval)];
        if (const std::string_view token = tokens.LtvInterval(reached.interval); !token.empty())
            AnalyticsSink::Attribution().TrackEvent(token);
        Report("ltv_interval_reached", currentLevel,
               Params::New()
                   .Set("ltvMin", Walrus::AsReported(window.min))
                   .Set("ltvMax", Walrus::AsReported(window.max)));
    }
    // Saves on every path, even when nothing was reached. Without it, marks moved on in memory
    // would not outlast the run, and the same milestones could be reported again later.
    dataManager.Save();
}

void TinyAnalytics::DynamicEventTimeEnded(int currentLevel, int currentStep) {
    Report("dynamic_event_time_ended_event", currentLevel, Params::New().Set("currentStep", currentStep));
}

void TinyAnalytics::DynamicEventRewardEarned(int currentLevel, int earnedStep) {
    Report("dynamic_event_reward_earned_event", currentLevel, Params::New().Set("earnedStep", earnedStep));
}

void TinyAnalytics::DynamicEventJoined(int currentLevel) {
    Report("dynamic_event_joined_event", currentLevel);
}

void TinyAnalytics::ProfilePictureChanged(int currentLevel, int index) {
    Report("profile_pic_changed", currentLevel, Params::New().Set("index", index));
}

// Only didWin goes as text; the three counts are set as ints. A lost race at 3 of 5 wins after 6
// levels sends "False", 3, 5 and 6.
void TinyAnalytics::BalloonRaceEnded(int currentLevel, bool didWin, int currentWinCount, int maxWinCount,
                                     int playedLevelCount) {
    Report("balloon_race_ended", currentLevel,
           Params::New()
               .Set("didWin", Flag(didWin))
               .Set("currentWinCount", currentWinCount)
               .Set("maxWinCount", maxWinCount)
               .Set("playedLevelCount", playedLevelCount));
}

void TinyAnalytics::BalloonRaceJoined(int currentLevel) {
    Report("balloon_race_joined", currentLevel);
}

} // namespace services

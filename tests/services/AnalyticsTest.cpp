/*
 * Checks analytics at two levels: what an operation writes when called directly on a back end, and
 * which operation the dispatch calls for an event sent into a world. One table of operations
 * drives both the publisher back end, read back as spooled JSON, and the logging back end, read
 * back as log lines. The spool and the record sink are shared by all callers, so tests drain them
 * between steps. Purchases, lifetime value milestones and token loading have tests of their own.
 * The dispatch tests use the log as their sink, so a line's text shows both the operation and its
 * arguments.
 */
#include "reporting/analytics/AnalyticsSystem.h"
#include "services/analytics/AnalyticsSink.h"
#include "services/analytics/AttributionTokens.h"
#include "services/analytics/DebugAnalytics.h"
#include "services/analytics/TinyAnalytics.h"
#include "services/analytics/Walrus.h"
#include "support/LogCapture.h"
#include "support/UiWorldSupport.h"

#include "board/boxes/BoxRequests.h"
#include "board/level/LevelFlowComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "common/data/DataEvents.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/GiveUpEvent.h"
#include "common/level/LevelEvents.h"
#include "common/prices/PriceComponents.h"
#include "ecs/ravi/EventHub.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/choseone/ChoseOneOfferComponents.h"
#include "events/cityoffer/CityOfferComponents.h"
#include "events/dynamicevent/DynamicEventComponents.h"
#include "events/fest/FestEvents.h"
#include "events/spin/SpinComponents.h"
#include "events/treasureclimb/TreasureClimbComponents.h"
#include "events/videometer/VideoMeterComponents.h"
#include "events/winstreak/WinStreakComponents.h"
#include "services/ads/AdsTypes.h"
#include "services/ltv/LtvManager.h"
#include "services/shop/ShopEvents.h"
#include "ui/meta/MetaComponents.h"
#include "ui/outoflives/OutOfLivesEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using common::Json;
using services::IAnalytics;
using BR = services::BattleResult;
using LT = services::LeagueType;
using TC = services::TreasureClimbResultType;
using Ravi::GameEventType;
using Ravi::ItemType;

// The event records the record-taking operations are called with.
services::BKRewardedAdResultEvent Rewarded(services::BKRewardedAdResult r) {
    services::BKRewardedAdResultEvent e;
    e.result = r;
    // The publisher uses this value as the record's type, "rw_spin", and puts the result in the
    // string bag.
    e.impressionType = services::RewardImpressionType::rw_spin;
    return e;
}
// The flag separates a new purchase from a restore: true is spooled as "iap_purchase" and counted
// as revenue, false is spooled as "iap_restored" with no app or attribution event.
services::IAPPurchaseEvent Bought(bool isBuy) {
    services::IAPPurchaseEvent e;
    e.isBuy = isBuy;
    e.productId = IAPProductID::knot_coin1;
    e.currency = "USD";
    // 1.99 has no exact float form, which makes it a useful price: widened carelessly to double it
    // would print as 1.9900000095367432, and the revenue test compares the printed text.
    e.amount = 1.99f;
    e.transactionID = "T-1";
    // The word "secret" is a marker. The revenue test searches the reported lines for it to prove
    // that the receipt isn't passed on.
    e.receipt = "secret receipt";
    return e;
}
services::IAPFailedEvent Failed() {
    services::IAPFailedEvent e;
    e.productId = IAPProductID::knot_gold_pass;
    // The publisher reports this text as "reason"; the logging back end's line leaves it out and
    // names just the product.
    e.message = "UserCancelled";
    return e;
}
services::IAPStartedEvent Started() {
    services::IAPStartedEvent e;
    e.productId = IAPProductID::cat_fest2;
    return e;
}
Ravi::MoneyUpdateEvent Money() {
    Ravi::MoneyUpdateEvent e;
    // The balance after the change, reported as "finalAmount". The amount is signed, so these
    // numbers describe spending 60 out of 480.
    e.totalMoney = 420;
    e.amount = -60;
    e.source = "Hammer";
    return e;
}

// One operation, its publisher record (type, level, the bags of each kind) and its log line.
struct Operation {
    // Used for the failure trace alone, never compared, so a wrong name here misleads the reader
    // without failing a test.
    const char* name;
    // Takes the interface rather than a back end, so the same row can run against the publisher
    // and against the log.
    std::function<void(IAnalytics&)> call;
    // A partial record: keys written here are compared and other keys are ignored, except that a
    // bag left out must be empty. The line below is compared whole.
    const char* record; // the spooled record's "type", "level", "levelId" and the three bags
    const char* line;   // the logging back end's line
};

// Built on the first call and shared by the tests that walk it. An operation added to the
// interface needs a row here and a new count in the publisher test. LtvUpdate doesn't fit the
// table because it takes the save as an argument and its output depends on what was reported
// before.
const std::vector<Operation>& Operations() {
    // The bag and the form of a value are part of the contract. LevelFail's health of 4 is an
    // integer value, while KeepPlayingPurchased sends its try count as the text "2", and
    // BalloonRaceEnded sends its flag as the text "True". MoneyUpdate has flat fields and a path
    // instead of bags, and the GiftFrenzy operations go out under burger_fest names. The times and
    // hours, such as 41.5 and 12.25, are exact in binary, so a float widened to double still
    // equals the JSON number.
    static const std::vector<Operation> ops = {
        {"LevelStarted", [](IAnalytics& a) { a.LevelStarted(12, "Level 12", 300); },
         R"({"type":"level_started","level":12,"levelId":"Level 12","stringVals":{},"intVals":{"money":300},"doubleVals":{}})",
         "LevelStarted Level :12 Scene :Level 12 Money :300"},
        {"LevelSuccess", [](IAnalytics& a) { a.LevelSuccess(12, "Level 12", 41.5f, 80); },
         R"({"type":"level_completed","level":12,"levelId":"Level 12","stringVals":{},"intVals":{"money_spent":80},"doubleVals":{"time":41.5}})",
         "LevelSuccess Level :12 scene :Level 12 Time :41.5 Spent Money :80"},
        {"LevelFail",
         [](IAnalytics& a) { a.LevelFail(12, "Level 12", 4, 30.f, services::FailType::BombExploded); },
         R"({"type":"level_failed","level":12,"levelId":"Level 12","stringVals":{"fail_type":"BombExploded"},"intVals":{"health":4},"doubleVals":{"time":30.0}})",
         "LevelFail Level :12 SceneName :Level 12 Health :4 Time :30"},
        {"LevelStartedOneShot", [](IAnalytics& a) { a.LevelStartedOneShot(7, "OneShot 3", 90); },
         R"({"type":"level_started_one_shot","level":7,"levelId":"","stringVals":{"scene_name":"OneShot 3"},"intVals":{"money":90},"doubleVals":{}})",
         "LevelStartedOneShot Level :7 Scene :OneShot 3 Money :90"},
        {"LevelSuccessOneShot", [](IAnalytics& a) { a.LevelSuccessOneShot(7, "OneShot 3", 12.25f); },
         R"({"type":"level_success_one_shot","level":7,"levelId":"","stringVals":{"scene_name":"OneShot 3"},"intVals":{},"doubleVals":{"time":12.25}})",
         "LevelSuccessOneShot Level :7 scene :OneShot 3 Time :12.25"},
        {"LevelFailOneShot",
         [](IAnalytics& a) { a.LevelFailOneShot(7, "OneShot 3", 2, 5.f, services::FailType::TimeOut); },
         R"({"type":"level_fail_one_shot","level":7,"levelId":"","stringVals":{"scene_name":"OneShot 3","fail_type":"TimeOut"},"intVals":{"health":2},"doubleVals":{"time":5.0}})",
         "LevelFailOneShot Level :7 SceneName :OneShot 3 Health :2 Time :5"},
        {"TryToPass", [](IAnalytics& a) { a.TryToPass(3, 2); },
         R"({"type":"try_to_pass","level":3,"levelId":"","stringVals":{},"intVals":{"try_count":2},"doubleVals":{}})",
         "TryToPass Level :3 Try Count :2"},
        {"BoosterUsed", [](IAnalytics& a) { a.BoosterUsed(3, ItemType::Hammer); },
         R"({"type":"booster_used","level":3,"levelId":"","stringVals":{"booster_type":"Hammer"},"intVals":{},"doubleVals":{}})",
         "BoosterUsed Level :3 Type :Hammer"},
        {"RewardedResult",
         [](IAnalytics& a) { a.RewardedResult(Rewarded(services::BKRewardedAdResult::Skipped), 3); },
         R"({"type":"rw_spin","level":3,"levelId":"","stringVals":{"result":"Skipped"},"intVals":{},"doubleVals":{}})",
         "RewardedResult Result :Skipped impressionType :rw_spin currentLevelIndex :3"},
        {"IAPPurchase", [](IAnalytics& a) { a.IAPPurchase(Bought(true), 3); },
         R"({"type":"iap_purchase","level":3,"levelId":"","stringVals":{"id":"knot_coin1"},"intVals":{},"doubleVals":{}})",
         "IAPPurchase ProductId :knot_coin1"},
        {"IAPFailed", [](IAnalytics& a) { a.IAPFailed(Failed(), 3); },
         R"({"type":"iap_failed","level":3,"levelId":"","stringVals":{"id":"knot_gold_pass","reason":"UserCancelled"},"intVals":{},"doubleVals":{}})",
         "IAPFailed ProductId :knot_gold_pass"},
        {"IAPStarted", [](IAnalytics& a) { a.IAPStarted(Started(), 3); },
         R"({"type":"iap_started","level":3,"levelId":"","stringVals":{"id":"cat_fest2"},"intVals":{},"doubleVals":{}})",
         "IAPStarted ProductId :cat_fest2"},
        {"MoneyUpdate", [](IAnalytics& a) { a.MoneyUpdate(Money(), 3); },
         R"({"path":"/v3/transaction","type":"Money","level":3,"amount":-60,"finalAmount":420,"source":"Hammer"})",
         "MoneyUpdate Money :420 Amount :-60 Source :Hammer"},
        {"LifeReFillPurchased", [](IAnalytics& a) { a.LifeReFillPurchased(3); },
         R"({"type":"life_refill_purchased"})", "LifeReFillPurchased Level :3"},
        {"LifeReFillCantAfford", [](IAnalytics& a) { a.LifeReFillCantAfford(3); },
         R"({"type":"life_refill_cantafford"})", "LifeReFillCantAfford Level :3"},
        {"ClickKeepPlaying", [](IAnalytics& a) { a.ClickKeepPlaying(3); },
         R"({"type":"keep_playing_clicked"})", "ClickKeepPlaying Level :3"},
        {"KeepPlayingPurchased",
         [](IAnalytics& a) { a.KeepPlayingPurchased(3, 2, GameEventType::BalloonRace); },
         R"({"type":"keep_playing_purchased","level":3,"levelId":"","stringVals":{"giveUpTryCount":"2","eventType":"BalloonRace"},"intVals":{},"doubleVals":{}})",
         "KeepPlayingPurchased Level :3 giveUpTryCount: 2 eventType: BalloonRace"},
        {"KeepPlayingCantAfford", [](IAnalytics& a) { a.KeepPlayingCantAfford(3); },
         R"({"type":"keep_playing_cantafford"})", "KeepPlayingCantAfford Level :3"},
        {"GiveUp", [](IAnalytics& a) { a.GiveUp(3); }, R"({"type":"giveup_clicked"})", "GiveUp Level :3"},
        {"PowerUpPurchased", [](IAnalytics& a) { a.PowerUpPurchased(3, ItemType::BonusSlot); },
         R"({"type":"booster_purchased","stringVals":{"type":"BonusSlot"}})",
         "PowerUpPurchased Level :3 Type :BonusSlot"},
        {"PowerUpCantAfford", [](IAnalytics& a) { a.PowerUpCantAfford(3, ItemType::BonusModule); },
         R"({"type":"booster_cantafford","stringVals":{"type":"BonusModule"}})",
         "PowerUpCantAfford Level :3 Type :BonusModule"},
        {"Retry", [](IAnalytics& a) { a.Retry(3); }, R"({"type":"retry_clicked"})", "Retry Level :3"},
        {"ShopButtonClicked", [](IAnalytics& a) { a.ShopButtonClicked(3); }, R"({"type":"shop_clicked"})",
         "ShopButtonClicked Level :3"},
        {"PowerUpNotEnough", [](IAnalytics& a) { a.PowerUpNotEnough(3, ItemType::Hammer); },
         R"({"type":"booster_not_enough","stringVals":{"type":"Hammer"}})",
         "PowerUpNotEnough Level :3 Type :Hammer"},
        {"RegularGoldPassPurchased", [](IAnalytics& a) { a.RegularGoldPassPurchased(3, 4); },
         R"({"type":"regular_gold_pass_purchased","stringVals":{"stage":"4"}})",
         "RegularGoldPassPurchased Level :3 Stage :4"},
        {"UltimateGoldPassPurchased", [](IAnalytics& a) { a.UltimateGoldPassPurchased(3, 5); },
         R"({"type":"ultimate_gold_pass_purchased","stringVals":{"stage":"5"}})",
         "UltimateGoldPassPurchased Level :3 Stage :5"},
        {"CollectAllClicked", [](IAnalytics& a) { a.CollectAllClicked(3, 6); },
         R"({"type":"collect_all_clicked","stringVals":{"collectableRewardCount":"6"}})",
         "CollectAllClicked Level :3 Collectable Reward Count :6"},
        {"BattlePassEnded", [](IAnalytics& a) { a.BattlePassEnded(3, 7, 250); },
         R"({"type":"battle_pass_ended","stringVals":{"stage":"7","collectedCoins":"250"}})",
         "BattlePassEnded Level :3 Stage :7 Collected Coins :250"},
        {"WinStreakFail", [](IAnalytics& a) { a.WinStreakFail(3, 1, 2, 4); },
         R"({"type":"win_streak_fail","stringVals":{"ladderIndex":"1","ladderFailCount":"2","winStreakCount":"4"}})",
         "WinStreakFail Level :3 LadderIndex :1 Ladder Fail Count :2 Win Streak Count :4"},
        {"WinStreakSuccess", [](IAnalytics& a) { a.WinStreakSuccess(3, 1, 0, 7); },
         R"({"type":"win_streak_success","stringVals":{"ladderIndex":"1","ladderFailCount":"0","winStreakCount":"7"}})",
         "WinStreakSuccess Level :3 LadderIndex :1 Ladder Fail Count :0 Win Streak Count :7"},
        {"CityCompleted", [](IAnalytics& a) { a.CityCompleted(3, 2); },
         R"({"type":"city_completed","stringVals":{"cityIndex":"2"}})",
         "CityCompleted Level :3 CityIndex :2"},
        {"OpenMetaUiEvent", [](IAnalytics& a) { a.OpenMetaUiEvent(3); }, R"({"type":"open_meta_ui"})",
         "OpenMetaUiEvent Level :3"},
        {"BattlePassOpened", [](IAnalytics& a) { a.BattlePassOpened(3); }, R"({"type":"battle_pass_opened"})",
         "BattlePassOpened Level :3"},
        {"BattlePassRewardCollected", [](IAnalytics& a) { a.BattlePassRewardCollected(3, 8); },
         R"({"type":"battle_pass_reward_collected","stringVals":{"stage":"8"}})",
         "BattlePassRewardCollected Level :3 Stage :8"},
        {"WinStreakOpened", [](IAnalytics& a) { a.WinStreakOpened(3); }, R"({"type":"win_streak_opened"})",
         "WinStreakOpened Level :3"},
        {"WinStreakRewardCollected", [](IAnalytics& a) { a.WinStreakRewardCollected(3, 5); },
         R"({"type":"win_streak_reward_collected","stringVals":{"stage":"5"}})",
         "WinStreakRewardCollected Level :3 WinCount : 5"},
        {"SpinOpenEvent", [](IAnalytics& a) { a.SpinOpenEvent(3); }, R"({"type":"spin_open"})",
         "SpinOpenEvent Level :3"},
        {"SpinCloseEvent", [](IAnalytics& a) { a.SpinCloseEvent(3); }, R"({"type":"spin_close"})",
         "SpinCloseEvent Level :3"},
        {"BattlePassGoldPassOfferPurchased", [](IAnalytics& a) { a.BattlePassGoldPassOfferPurchased(3); },
         R"({"type":"battle_pass_gold_pass_offer_purchased"})", "BattlePassGoldPassOfferPurchased Level :3"},
        {"LeaguesJoined", [](IAnalytics& a) { a.LeaguesJoined(3); }, R"({"type":"leagues_joined"})",
         "LeaguesJoined Level :3"},
        {"TugOfWarBattleEntered", [](IAnalytics& a) { a.TugOfWarBattleEntered(3, 2); },
         R"({"type":"tug_of_war_battle_entered","stringVals":{"battleCount":"2"}})",
         "TugOfWarBattleEntered Level :3 Battle Count: 2"},
        {"TugOfWarBattleEnded", [](IAnalytics& a) { a.TugOfWarBattleEnded(3, 140, BR::Draw); },
         R"({"type":"tug_of_war_battle_ended","stringVals":{"score":"140","battleResult":"Draw"}})",
         "TugOfWarBattleEnded Level :3 Score: 140 Battle Result: Draw"},
        {"LeaguesEnded", [](IAnalytics& a) { a.LeaguesEnded(3, 20.5f, 9, 4, LT::Silver, LT::Gold); },
         R"({"type":"leagues_ended","stringVals":{"score":"9","rank":"4","startLeague":"Silver","endLeague":"Gold"},"intVals":{},"doubleVals":{"hoursLeftWhenJoined":20.5}})",
         "LeaguesEnded Level :3 HoursLeftWhenJoined :20.5 Score :9 Rank :4 StartLeague :Silver EndLeague "
         ":Gold"},
        {"BullseyeJoined", [](IAnalytics& a) { a.BullseyeJoined(3); }, R"({"type":"bullseye_joined"})",
         "BullseyeJoined Level :3"},
        {"BullseyeEnded", [](IAnalytics& a) { a.BullseyeEnded(3, 1.25f, 11, 2); },
         R"({"type":"bullseye_ended","stringVals":{"score":"11","rank":"2"},"doubleVals":{"hoursLeftWhenJoined":1.25}})",
         "BullseyeEnded Level :3 HoursLeftWhenJoined :1.25 Score :11 Rank :2"},
        {"VideoMeterEventAdsWatched", [](IAnalytics& a) { a.VideoMeterEventAdsWatched(3, 6); },
         R"({"type":"video_meter_event_ads_watched","stringVals":{"adsCount":"6"}})",
         "VideoMeterEventAdsWatched Level :3 ads count = 6"},
        {"CityOfferOpened", [](IAnalytics& a) { a.CityOfferOpened(3); }, R"({"type":"city_offer_opened"})",
         "CityOfferOpened Level :3"},
        {"CityOfferClosed", [](IAnalytics& a) { a.CityOfferClosed(3); }, R"({"type":"city_offer_closed"})",
         "CityOfferClosed Level :3"},
        {"ChoseOneOfferOpened", [](IAnalytics& a) { a.ChoseOneOfferOpened(3); },
         R"({"type":"chose_one_offer_opened"})", "ChoseOneOfferOpened Level :3"},
        {"ChoseOneOfferClosed", [](IAnalytics& a) { a.ChoseOneOfferClosed(3); },
         R"({"type":"chose_one_offer_closed"})", "ChoseOneOfferClosed Level :3"},
        {"CatFestEventOpened", [](IAnalytics& a) { a.CatFestEventOpened(3); },
         R"({"type":"cat_fest_event_opened"})", "CatFestEventOpened Level :3"},
        {"CatFestEventClosed", [](IAnalytics& a) { a.CatFestEventClosed(3); },
         R"({"type":"cat_fest_event_closed"})", "CatFestEventClosed Level :3"},
        {"NullSlotModule", [](IAnalytics& a) { a.NullSlotModule(3); }, R"({"type":"null_slot_module_event"})",
         "NullSlotModule Level :3"},
        {"BullseyeNotJoined", [](IAnalytics& a) { a.BullseyeNotJoined(3); },
         R"({"type":"bullseye_not_joined"})", "BullseyeNotJoined Level :3"},
        {"LeaguesNotJoined", [](IAnalytics& a) { a.LeaguesNotJoined(3); }, R"({"type":"leagues_not_joined"})",
         "LeaguesNotJoined Level :3"},
        {"GiftFrenzyEventOpened", [](IAnalytics& a) { a.GiftFrenzyEventOpened(3); },
         R"({"type":"burger_fest_event_opened"})", "GiftFrenzyEventOpened Level :3"},
        {"GiftFrenzyEventClosed", [](IAnalytics& a) { a.GiftFrenzyEventClosed(3); },
         R"({"type":"burger_fest_event_closed"})", "GiftFrenzyEventClosed Level :3"},
        {"CatFestPurchased", [](IAnalytics& a) { a.CatFestPurchased(3, 2); },
         R"({"type":"cat_fest_purchase_event","stringVals":{},"intVals":{"index":2}})",
         "CatFestPurchased Level :3 Index :2"},
        {"GiftFrenzyPurchased", [](IAnalytics& a) { a.GiftFrenzyPurchased(3, 4); },
         R"({"type":"burger_fest_purchase_event","stringVals":{},"intVals":{"index":4}})",
         "GiftFrenzyPurchased Level :3 Index :4"},
        {"TreasureClimbRaceEnded",
         [](IAnalytics& a) { a.TreasureClimbRaceEnded(3, 2, 9, TC::OneShotFail, 75.5f); },
         R"({"type":"treasure_climb_race_ended_event","stringVals":{"resultType":"OneShotFail"},"intVals":{"rank":2,"levelIndex":9},"doubleVals":{"minutesPassedSinceJoin":75.5}})",
         "TreasureClimbRaceEnded Level :3 Rank :2 LevelIndex :9 ResultType :OneShotFail "
         "MinutesPassedSinceJoin :75.5"},
        // LtvUpdate has a table of its own below.
        {"DynamicEventTimeEnded", [](IAnalytics& a) { a.DynamicEventTimeEnded(3, 5); },
         R"({"type":"dynamic_event_time_ended_event","intVals":{"currentStep":5}})",
         "DynamicEventTimeEnded Level :3 CurrentStep :5"},
        {"DynamicEventRewardEarned", [](IAnalytics& a) { a.DynamicEventRewardEarned(3, 4); },
         R"({"type":"dynamic_event_reward_earned_event","intVals":{"earnedStep":4}})",
         "DynamicEventRewardEarned Level :3 EarnedStep :4"},
        {"DynamicEventJoined", [](IAnalytics& a) { a.DynamicEventJoined(3); },
         R"({"type":"dynamic_event_joined_event"})", "DynamicEventJoined Level :3"},
        {"ProfilePictureChanged", [](IAnalytics& a) { a.ProfilePictureChanged(3, 11); },
         R"({"type":"profile_pic_changed","intVals":{"index":11}})",
         "ProfilePictureChanged Level :3 Index :11"},
        {"BalloonRaceEnded", [](IAnalytics& a) { a.BalloonRaceEnded(3, true, 6, 6, 9); },
         R"({"type":"balloon_race_ended","stringVals":{"didWin":"True"},"intVals":{"currentWinCount":6,"maxWinCount":6,"playedLevelCount":9}})",
         "BalloonRaceEnded Level :3 DidWin :True CurrentWinCount :6 MaxWinCount :6 PlayedLevelCount :9"},
        {"BalloonRaceJoined", [](IAnalytics& a) { a.BalloonRaceJoined(3); },
         R"({"type":"balloon_race_joined"})", "BalloonRaceJoined Level :3"},
    };
    return ops;
}

class Analytics : public SceneStartTest {
protected:
    // The publisher records spooled since the last call.
    std::vector<Json> TakeSpooled() {
        // Draining is what lets a caller expect exactly one record per operation. Without the
        // clear, the second operation would find two records and the first would be compared
        // again.
        std::vector<Json> out;
        for (const std::string& line : Walrus::Spooled())
            out.push_back(Json::parse(line));
        Walrus::ClearSpooled();
        return out;
    }
    std::vector<services::AnalyticsRecord> TakeRecords() {
        // Plain auto makes a copy, so the clear on the next line can't empty what is returned.
        auto out = services::AnalyticsSink::Events();
        services::AnalyticsSink::Clear();
        return out;
    }
};

} // namespace

TEST_F(Analytics, EveryOperationMakesOnePublisherReportWithItsNamesAndKinds) {
    services::TinyAnalytics tiny;
    // Catches a row dropped or added without notice, which the loop alone would pass over.
    EXPECT_EQ(Operations().size(), 66u); // the 67 operations but LtvUpdate
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        op.call(tiny);
        const auto spooled = TakeSpooled();
        // An assertion rather than an expectation, because the comparisons below index the first
        // record and can't run on an empty list.
        ASSERT_EQ(spooled.size(), 1u);
        const Json expected = Json::parse(op.record);
        // Walks the keys of the expected record, not of the spooled one. For LifeReFillPurchased
        // that means the type alone; its level isn't checked here.
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(spooled[0][key], value) << key << " in " << spooled[0].dump();
        // A bag named empty in the table is empty; one left out there must be empty too.
        if (spooled[0].contains("stringVals")) {
            // DynamicEventTimeEnded lists just "intVals", so its string and double bags must be
            // empty. That catches a value filed under the wrong kind as well as an extra one. A
            // record without "stringVals" skips this check.
            for (const char* bag : {"stringVals", "intVals", "doubleVals"})
                if (!expected.contains(bag)) {
                    EXPECT_TRUE(spooled[0][bag].empty()) << bag;
                }
        }
    }
}

TEST_F(Analytics, TheLoggingBackEndWritesOneExactLinePerOperation) {
    services::DebugAnalytics debug;
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // A new capture for each operation, in place before the call, so the count below covers
        // this operation's lines and no earlier ones.
        LogCapture log;
        op.call(debug);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], op.line);
    }
    // Checked once after the whole table: had any operation of the logging back end also written
    // to the publisher or the sink, its entry would still be there.
    EXPECT_TRUE(Walrus::Spooled().empty());
    EXPECT_TRUE(services::AnalyticsSink::Events().empty());
}

// The milestone events are named for completion but are sent when a level starts: starting level
// 20 gives "level_completed_20", while starting level 21 gives nothing. A video counts when it was
// finished, and a purchase when it is new.
TEST_F(Analytics, AppAnalyticsHasTheMilestonesTheWatchedVideoAndTheNewPurchase) {
    services::TinyAnalytics tiny;
    const struct {
        const char* name;
        // The lambdas refer to the one back end above, so the cases run against the same object,
        // one after another.
        std::function<void()> call;
        std::vector<std::string> app; // app-analytics events, in order
    } cases[] = {
        {"level 20 starts", [&] { tiny.LevelStarted(20, "Level 20", 0); }, {"level_completed_20"}},
        {"level 21 starts", [&] { tiny.LevelStarted(21, "Level 21", 0); }, {}},
        {"level 100 starts", [&] { tiny.LevelStarted(100, "Level 100", 0); }, {"level_completed_100"}},
        {"a watched video",
         [&] { tiny.RewardedResult(Rewarded(services::BKRewardedAdResult::Finished), 4); },
         {"watch_rewarded"}},
        {"a skipped video",
         [&] { tiny.RewardedResult(Rewarded(services::BKRewardedAdResult::Skipped), 4); },
         {}},
        {"a new purchase", [&] { tiny.IAPPurchase(Bought(true), 4); }, {"purchase"}},
        {"a restore", [&] { tiny.IAPPurchase(Bought(false), 4); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        std::vector<std::string> app;
        // Attribution records are filtered out. A new purchase also makes one of those, and the
        // list compared below would otherwise hold two names.
        for (const auto& r : TakeRecords())
            if (r.service == "app") app.push_back(r.name);
        EXPECT_EQ(app, c.app);
        // The publisher's reports aren't examined here; they are dropped so that they don't pile
        // up in the shared spool.
        TakeSpooled();
    }
}

TEST_F(Analytics, ANewPurchaseIsRevenueOnceARestoreIsReportedAsWhatItIs) {
    services::TinyAnalytics tiny;
    tiny.IAPPurchase(Bought(true), 4);
    const auto records = TakeRecords();
    // One attribution record and one app record. The assertion guards the indexing below, and a
    // third record would mean the purchase was reported twice somewhere.
    ASSERT_EQ(records.size(), 2u);
    // The attribution revenue event goes before the publisher's report.
    EXPECT_EQ(records[0].service, "attribution");
    // The attribution event is named by the product's token, not by the product. This line follows
    // the token file, but the literal below holds the token too and has to change with it.
    EXPECT_EQ(records[0].name, services::AttributionTokens::Get().Product(IAPProductID::knot_coin1));
    EXPECT_EQ(
        services::AnalyticsSink::ToJsonLine(records[0]),
        R"({"service":"attribution","event":"gk6tyz","params":{"revenue":1.99,"currency":"USD"},"kinds":{"revenue":"double","currency":"text"}})")
        << "the float price is reported as written";
    // The text is compared whole, so the order of the parameters and the kind recorded for each
    // one count too. The price goes out as "value" here but as "revenue" in the attribution event.
    EXPECT_EQ(
        services::AnalyticsSink::ToJsonLine(records[1]),
        R"({"service":"app","event":"purchase","params":{"currency":"USD","transaction_id":"T-1","value":1.99,"item_id":"knot_coin1"},"kinds":{"currency":"text","transaction_id":"text","value":"double","item_id":"text"}})");
    for (const auto& r : records)
        EXPECT_EQ(services::AnalyticsSink::ToJsonLine(r).find("secret"), std::string::npos);
    // Throws away the new purchase's spooled record, so that the count after the restore covers
    // the restore alone.
    TakeSpooled();

    tiny.IAPPurchase(Bought(false), 4);
    // A restore must leave the sink empty, since a revenue event here would count the same money a
    // second time. It still reaches the publisher, under its own type.
    EXPECT_TRUE(TakeRecords().empty());
    const auto spooled = TakeSpooled();
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_EQ(spooled[0]["type"], "iap_restored");
}

TEST_F(Analytics, LifetimeValueMilestonesAreReportedOnceInOrderAndEveryCallSaves) {
    auto world = ecs::World::Create("Default World");
    Ravi::DataManager data(*world, false);
    services::TinyAnalytics tiny;
    // Turns the spooled records into short texts, such as "ltv_reached 0.05" for a threshold and
    // "ltv_interval_reached 0.15-0.2" for a window. It drains the spool, so each call sees just
    // what was reported since the one before.
    const auto ltvEvents = [&] {
        std::vector<std::string> out;
        for (const Json& j : TakeSpooled())
            out.push_back(j["type"].get<std::string>() + " " +
                          (j["type"] == "ltv_reached"
                               ? Json(j["doubleVals"]["ltv"]).dump()
                               : j["doubleVals"]["ltvMin"].dump() + "-" + j["doubleVals"]["ltvMax"].dump()));
        return out;
    };
    // A single update can pass several thresholds. They lie 0.05 apart here, so 0.32 passes six of
    // them, 0.05 to 0.3, and each is reported, lowest first, instead of just the highest.
    tiny.LtvUpdate(5, 0.32f, data);
    EXPECT_EQ(ltvEvents(),
              (std::vector<std::string>{"ltv_reached 0.05", "ltv_reached 0.1", "ltv_reached 0.15",
                                        "ltv_reached 0.2", "ltv_reached 0.25", "ltv_reached 0.3"}));
    // The index is that of the next threshold to report: indices 0 to 5 have gone out, so a later
    // update goes on from 6 and doesn't repeat them.
    EXPECT_EQ(data.GameData.lastLtvIndex, 6);
    // Each threshold sent its own attribution token, in the same order.
    const auto records = TakeRecords();
    // Thresholds alone make these records, one token for each, which is why the count matches the
    // six publisher events.
    ASSERT_EQ(records.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(records[static_cast<std::size_t>(i)].name,
                  services::AttributionTokens::Get().LtvThreshold(i));

    // 0.18 lies in the first window: reported once however often it comes; 0.2 is inside it.
    Ravi::Data fresh;
    data.GameData = fresh;
    // There are 22 thresholds, with indices 0 to 21, so 22 means that none is left. This keeps
    // threshold events out of the window checks that follow.
    data.GameData.lastLtvIndex = 22;
    tiny.LtvUpdate(5, 0.18f, data);
    EXPECT_EQ(ltvEvents(), (std::vector<std::string>{"ltv_interval_reached 0.15-0.2"}));
    // The same value again: the window is already in the save's list of reported windows, so
    // nothing is sent.
    tiny.LtvUpdate(5, 0.18f, data);
    EXPECT_TRUE(ltvEvents().empty());
    // Forgets the reported window so that its upper edge can be tried on its own. Without this,
    // 0.2 would be silent whether or not it lies inside.
    data.GameData.intervalLtvIndexList.clear();
    tiny.LtvUpdate(5, 0.2f, data);
    EXPECT_EQ(ltvEvents().size(), 1u);

    // Every call writes the save, even when nothing was reached.
    data.GameData.money = 777;
    // This window was reported by the call before, so nothing is reached now. The new money value
    // has been set in memory only, and this call is what has to write it.
    tiny.LtvUpdate(5, 0.2f, data);
    // A second data manager in a world of its own has to load its data from the save, so reading
    // 777 proves that the value was stored and not just kept in the first manager.
    auto other = ecs::World::Create("scratch");
    EXPECT_EQ(Ravi::DataManager(*other, false).GameData.money, 777);
}

// The milestone bookkeeping lives in the save, and the logging back end has to advance it as the
// publisher back end does. The value 0.16 is above three thresholds and inside the first window,
// so both kinds are seen in one call, thresholds first.
TEST_F(Analytics, TheLoggingBackEndKeepsTheSameMilestones) {
    auto world = ecs::World::Create("Default World");
    Ravi::DataManager data(*world, false);
    services::DebugAnalytics debug;
    // Made after the data manager, so that lines logged while the save is loaded don't enter the
    // exact comparison below.
    LogCapture log;
    debug.LtvUpdate(5, 0.16f, data);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Ltv Reached : 0.05", "Ltv Reached : 0.1", "Ltv Reached : 0.15",
                                        "Ltv Interval Reached : 0.15 - 0.2"}));
    // Three thresholds passed, so the next index is 3; the list holds 0, the index of the window
    // from 0.15 to 0.2.
    EXPECT_EQ(data.GameData.lastLtvIndex, 3);
    EXPECT_EQ(data.GameData.intervalLtvIndexList, std::vector<int>{0});
}

// Parsing goes on past bad entries: each one is logged under the file's name and its place in the
// file, and the good entries beside it are still loaded.
TEST_F(Analytics, TokensAreCheckedAtLoad) {
    LogCapture log;
    // One fault of each sort: a token that is refused, a key that names no product, products left
    // out, a list that is too short and a number where a list belongs. A good product token and a
    // good threshold token stand among them.
    const auto tokens = services::AttributionTokens::Parse(
        Json::parse(R"({"products": {"knot_noads": "abc123", "knot_coin1": "TOOLONG1", "nope": "abcdef"},
                        "ltvThresholds": ["aaaaaa"], "ltvIntervals": 3})"),
        "tokens.json");
    EXPECT_EQ(tokens.Product(IAPProductID::knot_noads), "abc123");
    EXPECT_EQ(tokens.Product(IAPProductID::knot_coin1), "");
    EXPECT_EQ(tokens.LtvThreshold(0), "aaaaaa");
    // The list holds one token, so index 1 is past its end. A lookup there is allowed and gives no
    // token rather than reading outside the list.
    EXPECT_EQ(tokens.LtvThreshold(1), "");
    EXPECT_EQ(tokens.LtvInterval(0), "");
    // The key path in the message, such as products.knot_coin1, is what leads a maintainer to the
    // entry, so it is checked along with the verdict.
    EXPECT_TRUE(log.Contains("tokens.json: products.knot_coin1 is refused"));
    EXPECT_TRUE(log.Contains("tokens.json: products.nope names no product"));
    EXPECT_TRUE(log.Contains("tokens.json: products.knot_coin2 has no token"));
    EXPECT_TRUE(log.Contains("tokens.json: \"ltvThresholds\" holds 1 tokens, not 22"));
    EXPECT_TRUE(log.Contains("tokens.json: \"ltvIntervals\" is not a list of tokens"));
    // The build's own file has a token for every product, threshold and window.
    const auto& built = services::AttributionTokens::Get();
    // The loop casts 0 to kProductCount - 1 to the product type, so it covers every product only
    // while the enumerators are numbered without gaps from 0 and the count is kept up to date.
    for (int i = 0; i < services::kProductCount; ++i)
        EXPECT_TRUE(services::AttributionTokens::IsWellFormed(built.Product(static_cast<IAPProductID>(i))))
            << i;
    // The same 22 that the log message above demands and that the milestone test uses for "none
    // left"; adding a threshold means changing all three places.
    for (int i = 0; i < 22; ++i)
        EXPECT_TRUE(services::AttributionTokens::IsWellFormed(built.LtvThreshold(i))) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(services::AttributionTokens::IsWellFormed(built.LtvInterval(i))) << i;
}

namespace {

// The dispatch in a small world, with the logging back end as its only sink: each log line
// names the operation and its arguments.
class Dispatch : public UiWorldTest {
protected:
    // Call this once, before any events are sent. The launch option and the save are in place
    // before the system is added and started, and the type tells the system which scene's reports
    // to make.
    void Begin(services::AnalitycsType type) {
        common::LaunchOptions::Current().analyticsSinks = common::AnalyticsSinks::Log;
        data = std::make_unique<Ravi::DataManager>(*world, false);
        // Unlike the level entity's 4 used below, so the number in a log line shows whether the
        // level came from the save or from the entity.
        data->GameData.level = 9;
        data->GameData.money = 150;
        group->Add<Game::ManagerSystem::AnalyticsSystem>(type);
        Start({data.get()});
    }
    // The lines of the frame after the events were sent.
    std::vector<std::string> Report(const std::function<void()>& send) {
        // Takes two frames, because an event sent now is read in the following one. The capture
        // begins between them, so a report made too early would be missed and the test would fail.
        send();
        Frame(0.f); // the events become readable
        LogCapture log;
        Frame(0.f);
        std::vector<std::string> out;
        // Drops lines that start with "Analytics: ", which aren't operation lines. Searching
        // backwards from position 0 makes this a test of the prefix, so a line with that text
        // further in is kept. Anything else unexpected stays in and breaks the comparison.
        for (const auto& l : log.lines)
            if (l.rfind("Analytics: ", 0) != 0) out.push_back(l);
        return out;
    }
    void TearDown() override {
        // The world goes first, while the data that Start was given a raw pointer to is still
        // alive. The base class cleans up last and finds the world already gone.
        world.reset();
        data.reset();
        UiWorldTest::TearDown();
    }
    // The default argument allows Send<E>() for events whose fields don't matter.
    template <class E> void Send(const E& e = {}) { Ravi::Ecs::SendEvent(*world, e); }
    // A record to send and the line it makes.
    struct Case {
        std::function<void()> send;
        std::string line;
    };
    template <class E> Case Sent(E record, std::string line) {
        // The lambda keeps its own copy of the record, so a case can be sent more than once, as
        // the last test does.
        return {[this, record] { Send(record); }, std::move(line)};
    }
    // The level entity's reports in the game scene of that mode.
    void CheckLevelReports(services::AnalitycsType type) {
        // The system is started before the level entity exists, so it has to look the entity up
        // when it reports, not when it starts.
        Begin(type);
        ecs::Entity level = world->CreateEntity();
        Game::ManagerSystem::LevelDataComponent d;
        // Level and play time come from this component, while health and money spent come from the
        // save. The expected lines mix both sources: a failed level shows level 4 and time 2.5
        // from here beside health 5 from the save.
        d.level = 4;
        d.playTime = 2.5f;
        world->GetPool<Game::ManagerSystem::LevelDataComponent>().Set(level, d);
        world->Commit();
        // Appears in the default mode's success line alone; the one-shot operation has no argument
        // for money spent.
        data->GameData.moneySpentCurrentlevel = 30;
        data->GameData.currentHealth = 5;
        // Chooses the expected names. The mode changes the success and fail operations, but the
        // retry has one operation for both modes.
        const bool oneShot = type == services::AnalitycsType::OneShot;
        // A win, and the lifetime value of the same frame after it (nothing reached at 0).
        EXPECT_EQ(
            Report([&] {
                Send(services::LtvUpdateEvent{});
                Send<Game::ManagerSystem::LevelSuccessEvent>();
            }),
            (std::vector<std::string>{oneShot ? "LevelSuccessOneShot Level :4 scene : Time :2.5"
                                              : "LevelSuccess Level :4 scene : Time :2.5 Spent Money :30"}));
        // A retry counts as a fail of type Retry, then as the retry.
        EXPECT_EQ(Report([&] { Send<Game::ManagerSystem::LevelRetryEvent>(); }),
                  (std::vector<std::string>{std::string(oneShot ? "LevelFailOneShot" : "LevelFail") +
                                                " Level :4 SceneName : Health :5 Time :2.5",
                                            "Retry Level :4"}));
    }

    // Created in Begin and owned by the fixture. The systems get a plain pointer to it, so it has
    // to live as long as the world does.
    std::unique_ptr<Ravi::DataManager> data;
};

} // namespace

TEST_F(Dispatch, TheHomeSceneReportsNoLevelButARetryFromTheSavesLevel) {
    Begin(services::AnalitycsType::Home);
    // The four events go out in one frame and a single line comes back. The retry isn't preceded
    // by a fail here, as it is in the game scene, and its level is the save's 9 because no level
    // entity exists.
    EXPECT_EQ(Report([&] {
                  Send<Game::ManagerSystem::LevelStartedEvent>();
                  Send<Game::ManagerSystem::LevelSuccessEvent>();
                  Send<Game::ManagerSystem::LevelFailEvent>();
                  Send<Game::ManagerSystem::LevelRetryEvent>();
              }),
              std::vector<std::string>{"Retry Level :9"});
}

TEST_F(Dispatch, TheGameSceneReportsLevelsInItsMode) {
    // Expects LevelSuccess with the money spent, and LevelFail before the retry.
    CheckLevelReports(services::AnalitycsType::Default);
}

TEST_F(Dispatch, TheOneShotModeReportsItsOwnLevelOperations) {
    // The same steps as in the default mode. A report made under the default names would fail,
    // since the lines are compared whole.
    CheckLevelReports(services::AnalitycsType::OneShot);
}

TEST_F(Dispatch, EventsAreReportedInTheirOrderOncePerSink) {
    Begin(services::AnalitycsType::Default);
    // Two records of one type, to show that neither replaces the other and that they keep their
    // sending order. The balances fit together: 100 after the first, then 160 after gaining 60.
    Ravi::MoneyUpdateEvent first, second;
    first.totalMoney = 100;
    first.amount = -50;
    first.source = "Hammer";
    second.totalMoney = 160;
    second.amount = 60;
    second.source = "LevelEnd";
    Ravi::BurgerFestPurchaseIndexIncrementEvent burger;
    burger.purchaseVal = 2;
    Ravi::BalloonRaceEndedEvent race;
    race.didWin = false;
    race.currentWinCount = 3;
    race.maxWinCount = 6;
    race.playedLevelCount = 5;
    // Two orders are at work. Different types come in the dispatch's fixed order, so the race,
    // sent first, is reported last; records of one type come in the order they were sent. The
    // expected list must not be rearranged to match the sending order.
    EXPECT_EQ(
        Report([&] {
            Send(race);
            Send(burger);
            Send(first);
            Send(second);
            Send<board::NullSlotModuleEvent>();
        }),
        (std::vector<std::string>{
            "MoneyUpdate Money :100 Amount :-50 Source :Hammer",
            "MoneyUpdate Money :160 Amount :60 Source :LevelEnd",
            "NullSlotModule Level :9",
            "GiftFrenzyPurchased Level :9 Index :2",
            "BalloonRaceEnded Level :9 DidWin :False CurrentWinCount :3 MaxWinCount :6 PlayedLevelCount :5",
        }));
    // Nothing sent: nothing reported.
    EXPECT_TRUE(Report([] {}).empty());
}

// Every record the dispatch reads beyond the level's own, each sent alone: the operation it calls
// and the fields it passes, with the save's level (9). Listed in the dispatch's order, so that all
// of them sent in one frame, the last first, are reported as listed.
TEST_F(Dispatch, EachRecordCallsItsOperationWithItsFields) {
    Begin(services::AnalitycsType::Default);
    namespace MS = Game::ManagerSystem;
    namespace BP = GameEvents::BattlePass;
    namespace WS = GameEvents::WinStreak;
    namespace Offers = GameEvents::Offers;
    namespace Fest = GameEvents::Fest;
    namespace DE = GameEvents::DynamicEvent;
    // The leading {} fills a record's first slot, and the values after it follow the order of
    // declaration, so reordering a record's fields changes what a row means. Fields that must not
    // be mixed up mostly get different numbers, as in 1, 2, 3 for WinStreakFailEvent. Some values
    // are given but not reported, such as the price type of PowerUpPurchasedEvent. A new row
    // belongs at the place where the dispatch reads its record, not at the end.
    const Case cases[] = {
        Sent(MS::LevelPassedEvent{{}, 3}, "TryToPass Level :9 Try Count :3"),
        Sent(board::BoosterUsedEvent{{}, ItemType::Hammer}, "BoosterUsed Level :9 Type :Hammer"),
        Sent(Rewarded(services::BKRewardedAdResult::Skipped),
             "RewardedResult Result :Skipped impressionType :rw_spin currentLevelIndex :9"),
        Sent(Bought(true), "IAPPurchase ProductId :knot_coin1"),
        Sent(Failed(), "IAPFailed ProductId :knot_gold_pass"),
        Sent(Started(), "IAPStarted ProductId :cat_fest2"),
        Sent(Money(), "MoneyUpdate Money :420 Amount :-60 Source :Hammer"),
        Sent(ui::LifeRefillPurchasedEvent{}, "LifeReFillPurchased Level :9"),
        Sent(ui::LifeRefillCantAffordEvent{}, "LifeReFillCantAfford Level :9"),
        Sent(MS::KeepPlayingAttendedEvent{{}, MS::FailType::BombExploded, true}, "ClickKeepPlaying Level :9"),
        Sent(MS::KeepPlayingPurchasedEvent{{}, 2, GameEventType::TugOfWar},
             "KeepPlayingPurchased Level :9 giveUpTryCount: 2 eventType: TugOfWar"),
        Sent(MS::KeepPlayingCantAffordEvent{}, "KeepPlayingCantAfford Level :9"),
        Sent(common::GiveUpEvent{}, "GiveUp Level :9"),
        Sent(common::PowerUpPurchasedEvent{{}, ItemType::BonusModule, common::PriceType::Hammer3X},
             "PowerUpPurchased Level :9 Type :BonusModule"),
        Sent(common::PowerUpCantAffordEvent{{}, ItemType::Hammer}, "PowerUpCantAfford Level :9 Type :Hammer"),
        Sent(services::ShopButtonEvent{}, "ShopButtonClicked Level :9"),
        Sent(board::PowerUpNotEnoughEvent{{}, ItemType::BonusSlot},
             "PowerUpNotEnough Level :9 Type :BonusSlot"),
        Sent(BP::RegularGoldPassPurchasedEvent{{}, 4}, "RegularGoldPassPurchased Level :9 Stage :4"),
        Sent(BP::UltimateGoldPassPurchasedEvent{{}, 5}, "UltimateGoldPassPurchased Level :9 Stage :5"),
        Sent(BP::CollectAllClickedEvent{{}, 6}, "CollectAllClicked Level :9 Collectable Reward Count :6"),
        Sent(BP::BattlePassEndedEvent{{}, 7, 800}, "BattlePassEnded Level :9 Stage :7 Collected Coins :800"),
        Sent(WS::WinStreakFailEvent{{}, 1, 2, 3},
             "WinStreakFail Level :9 LadderIndex :1 Ladder Fail Count :2 Win Streak Count :3"),
        Sent(WS::WinStreakSuccessEvent{{}, 4, 5, 6},
             "WinStreakSuccess Level :9 LadderIndex :4 Ladder Fail Count :5 Win Streak Count :6"),
        Sent(ui::CityCompletedEvent{{}, 2}, "CityCompleted Level :9 CityIndex :2"),
        Sent(BP::BattlePassOpenedEvent{}, "BattlePassOpened Level :9"),
        Sent(BP::BattlePassRewardCollectedEvent{{}, 8}, "BattlePassRewardCollected Level :9 Stage :8"),
        Sent(ui::OpenMetaUiEvent{}, "OpenMetaUiEvent Level :9"),
        Sent(GameEvents::Spin::SpinOpenEvent{}, "SpinOpenEvent Level :9"),
        Sent(GameEvents::Spin::SpinCloseEvent{}, "SpinCloseEvent Level :9"),
        Sent(WS::WinStreakOpenedEvent{}, "WinStreakOpened Level :9"),
        Sent(WS::WinStreakRewardCollectedEvent{{}, 10}, "WinStreakRewardCollected Level :9 WinCount : 10"),
        Sent(BP::BattlePassGoldPassOfferPurchasedEvent{}, "BattlePassGoldPassOfferPurchased Level :9"),
        Sent(Ravi::LeaguesJoinedEvent{}, "LeaguesJoined Level :9"),
        Sent(Ravi::LeaguesEndedEvent{{}, 12.5f, 40, 3, LT::Silver, LT::Gold},
             "LeaguesEnded Level :9 HoursLeftWhenJoined :12.5 Score :40 Rank :3 "
             "StartLeague :Silver EndLeague :Gold"),
        Sent(Ravi::BullseyeJoinedEvent{}, "BullseyeJoined Level :9"),
        Sent(Ravi::BullseyeEndedEvent{{}, 20.25f, 17, 2},
             "BullseyeEnded Level :9 HoursLeftWhenJoined :20.25 Score :17 Rank :2"),
        Sent(Ravi::TugOfWarBattleEnteredEvent{{}, 3}, "TugOfWarBattleEntered Level :9 Battle Count: 3"),
        Sent(Ravi::TugOfWarBattleEndedEvent{{}, 11, BR::Lose},
             "TugOfWarBattleEnded Level :9 Score: 11 Battle Result: Lose"),
        Sent(Offers::CityOfferOpenEvent{}, "CityOfferOpened Level :9"),
        Sent(Offers::CityOfferCloseEvent{}, "CityOfferClosed Level :9"),
        Sent(Offers::ChoseOneOfferOpenEvent{}, "ChoseOneOfferOpened Level :9"),
        Sent(Offers::ChoseOneOfferCloseEvent{}, "ChoseOneOfferClosed Level :9"),
        Sent(GameEvents::VideoMeter::VideoMeterRewardAdsWatchedEvent{{}, 4},
             "VideoMeterEventAdsWatched Level :9 ads count = 4"),
        Sent(Fest::CatFestPopUpClosedEvent{}, "CatFestEventClosed Level :9"),
        Sent(Fest::CatFestPopUpOpenedEvent{}, "CatFestEventOpened Level :9"),
        Sent(board::NullSlotModuleEvent{}, "NullSlotModule Level :9"),
        Sent(Ravi::BullseyeNotJoinedEvent{}, "BullseyeNotJoined Level :9"),
        Sent(Ravi::LeaguesNotJoinedEvent{}, "LeaguesNotJoined Level :9"),
        Sent(Fest::BurgerFestPopUpClosedEvent{}, "GiftFrenzyEventClosed Level :9"),
        Sent(Fest::BurgerFestPopUpOpenedEvent{}, "GiftFrenzyEventOpened Level :9"),
        Sent(Ravi::CatFestPurchaseIndexIncrementEvent{{}, 1}, "CatFestPurchased Level :9 Index :1"),
        Sent(Ravi::BurgerFestPurchaseIndexIncrementEvent{{}, 3}, "GiftFrenzyPurchased Level :9 Index :3"),
        Sent(GameEvents::TreasureClimb::TreasureClimbRaceEndedEvent{{}, 2, 6, TC::RankFail, 7.5f},
             "TreasureClimbRaceEnded Level :9 Rank :2 LevelIndex :6 "
             "ResultType :RankFail MinutesPassedSinceJoin :7.5"),
        Sent(Ravi::GameEvents::DynamicEvent::DynamicEventTimeEndedEvent{{}, 4},
             "DynamicEventTimeEnded Level :9 CurrentStep :4"),
        Sent(DE::DynamicEventRewardEarnedEvent{{}, 5}, "DynamicEventRewardEarned Level :9 EarnedStep :5"),
        Sent(Ravi::GameEvents::DynamicEvent::DynamicEventJoinedEvent{}, "DynamicEventJoined Level :9"),
        Sent(Ravi::PlayerAvatarChangeEvent{{}, 6}, "ProfilePictureChanged Level :9 Index :6"),
        Sent(Ravi::BalloonRaceEndedEvent{{}, true, 6, 6, 8},
             "BalloonRaceEnded Level :9 DidWin :True CurrentWinCount :6 MaxWinCount :6 PlayedLevelCount :8"),
        Sent(Ravi::BalloonRaceJoinedEvent{}, "BalloonRaceJoined Level :9"),
    };
    // Collects the expected lines in table order for the combined check after the loop.
    std::vector<std::string> inOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The result must be this one line, so a record that triggers a second operation fails
        // here as well as one that triggers none.
        EXPECT_EQ(Report(c.send), std::vector<std::string>{c.line});
        inOrder.push_back(c.line);
    }
    // Sending in reverse tells the two possible orders apart: a dispatch that followed the sending
    // order would return the list backwards. This relies on no record type being listed twice,
    // since two of one type would keep their sending order and come out swapped.
    EXPECT_EQ(Report([&] {
                  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
                      c->send();
              }),
              inOrder);
}

/*
 * Writes game events to the log as text. A method starts a temporary Line with the operation's
 * name, chains label and value pairs onto it, and the line is logged when the temporary dies at
 * the end of the statement. Enum values become words through Name or a name function for their
 * type. LtvUpdate differs from the rest: it can write several lines or none, and it also saves
 * through the data manager.
 */
#include "services/analytics/DebugAnalytics.h"

#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"
#include "engine/Log.h"
#include "services/ads/AdsTypes.h"
#include "services/ltv/LtvManager.h"
#include "services/shop/ShopEvents.h"

#include <charconv>

namespace services {
namespace {

// One log line: the operation's name, then each argument's label and value with no other
// separator. Reals are written in their shortest form ("1.5", "12").
class Line {
public:
    explicit Line(std::string_view operation) : text_(operation) {}
    Line& operator()(std::string_view label, int value) { return Put(label, std::to_string(value)); }
    // Without a format or precision, to_chars picks the shortest text that reads back as the same
    // float, whatever the locale. That can be the exponent form: 90.5 gives "90.5", but 100000
    // gives "1e+05". It writes no terminating zero, so the length comes from the returned end
    // pointer; 32 characters are enough for a float in this form.
    Line& operator()(std::string_view label, float value) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return Put(label, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    Line& operator()(std::string_view label, std::string_view value) { return Put(label, value); }
    // Needed beside the string_view overload: without it a char pointer would take the built-in
    // conversion to bool ahead of the one to string_view, and a name would be logged as True.
    Line& operator()(std::string_view label, const char* value) { return Put(label, value); }
    Line& operator()(std::string_view label, const std::string& value) { return Put(label, value); }
    Line& operator()(std::string_view label, bool value) { return Put(label, value ? "True" : "False"); }
    // Logging happens here, so a Line should be an unnamed temporary used within one statement. A
    // named one would hold its text back until the end of its scope, and a copy would log the text
    // a second time.
    ~Line() { engine::Log::Info(text_); }

private:
    // Returns the same Line, which lets the calls be chained. Since nothing is put between the
    // pieces, a label carries its own leading space and its colon.
    Line& Put(std::string_view label, std::string_view value) {
        text_.append(label).append(value);
        return *this;
    }
    std::string text_;
};

// The value is used as an index, so the name table must follow the enum's order from zero. A value
// past the table gives an empty text; a negative one becomes a huge index through the cast and
// ends the same way.
template <class E> std::string_view Name(E value) {
    const auto names = common::kEnumNames<E>;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view();
}

constexpr std::string_view kLevel = " Level :";

void LevelOnly(std::string_view operation, int level) {
    // The braces matter: with parentheses, Line(operation)(kLevel, level) would be read as
    // declaring a variable called operation. The methods below can use parentheses because they
    // start from a string literal, which cannot be a declared name.
    Line{operation}(kLevel, level);
}

} // namespace

// LevelStarted(12, "Park", 300) logs "LevelStarted Level :12 Scene :Park Money :300".
void DebugAnalytics::LevelStarted(int currentLevel, const std::string& sceneName, int money) {
    Line("LevelStarted")(kLevel, currentLevel)(" Scene :", sceneName)(" Money :", money);
}

// The scene label is spelled differently in the start, success and fail reports (" Scene :", "
// scene :", " SceneName :"), so a log search has to go by the operation's name first.
void DebugAnalytics::LevelSuccess(int currentLevel, const std::string& sceneName, float time,
                                  int spentMoney) {
    Line("LevelSuccess")(kLevel, currentLevel)(" scene :", sceneName)(" Time :", time)(" Spent Money :",
                                                                                       spentMoney);
}

// The fail type is accepted but left out of the line, here and in LevelFailOneShot, so the log
// does not tell one kind of failure from another.
void DebugAnalytics::LevelFail(int currentLevel, const std::string& sceneName, int health, float time,
                               FailType) {
    Line("LevelFail")(kLevel, currentLevel)(" SceneName :", sceneName)(" Health :", health)(" Time :", time);
}

void DebugAnalytics::LevelStartedOneShot(int currentLevel, const std::string& sceneName, int money) {
    Line("LevelStartedOneShot")(kLevel, currentLevel)(" Scene :", sceneName)(" Money :", money);
}

void DebugAnalytics::LevelSuccessOneShot(int currentLevel, const std::string& sceneName, float time) {
    Line("LevelSuccessOneShot")(kLevel, currentLevel)(" scene :", sceneName)(" Time :", time);
}

void DebugAnalytics::LevelFailOneShot(int currentLevel, const std::string& sceneName, int health, float time,
                                      FailType) {
    Line("LevelFailOneShot")(kLevel, currentLevel)(" SceneName :", sceneName)(" Health :", health)(" Time :",
                                                                                                   time);
}

void DebugAnalytics::TryToPass(int currentLevel, int tryCount) {
    Line("TryToPass")(kLevel, currentLevel)(" Try Count :", tryCount);
}

// A type outside the enum's name table leaves the line ending in " Type :" with nothing after it;
// the report is still written.
void DebugAnalytics::BoosterUsed(int currentLevel, Ravi::ItemType type) {
    Line("BoosterUsed")(kLevel, currentLevel)(" Type :", Name(type));
}

// The result's number picks the word, so kResults must stay in the order of the result enum: 0 is
// Failed, 1 Skipped, 2 Finished. Another number, negative ones included, logs an empty result. The
// level index comes last, under its own label instead of kLevel.
void DebugAnalytics::RewardedResult(const BKRewardedAdResultEvent& e, int currentLevelIndex) {
    static constexpr std::string_view kResults[] = {"Failed", "Skipped", "Finished"};
    const auto r = static_cast<std::size_t>(e.result);
    Line("RewardedResult")(" Result :", r < 3 ? kResults[r] : std::string_view())(
        " impressionType :", std::string_view(PlacementName(e.impressionType)))(" currentLevelIndex :",
                                                                                currentLevelIndex);
}

// The second argument is ignored in the three purchase reports, so their lines name the product
// and carry no level.
void DebugAnalytics::IAPPurchase(const IAPPurchaseEvent& e, int) {
    Line("IAPPurchase")(" ProductId :", Name(e.productId));
}

void DebugAnalytics::IAPFailed(const IAPFailedEvent& e, int) {
    Line("IAPFailed")(" ProductId :", Name(e.productId));
}

void DebugAnalytics::IAPStarted(const IAPStartedEvent& e, int) {
    Line("IAPStarted")(" ProductId :", Name(e.productId));
}

void DebugAnalytics::MoneyUpdate(const Ravi::MoneyUpdateEvent& e, int) {
    Line("MoneyUpdate")(" Money :", e.totalMoney)(" Amount :", e.amount)(" Source :", e.source);
}

void DebugAnalytics::LifeReFillPurchased(int currentLevel) {
    LevelOnly("LifeReFillPurchased", currentLevel);
}

void DebugAnalytics::LifeReFillCantAfford(int currentLevel) {
    LevelOnly("LifeReFillCantAfford", currentLevel);
}

void DebugAnalytics::ClickKeepPlaying(int currentLevel) {
    LevelOnly("ClickKeepPlaying", currentLevel);
}

void DebugAnalytics::KeepPlayingPurchased(int currentLevel, int giveUpTryCount,
                                          Ravi::GameEventType eventType) {
    Line("KeepPlayingPurchased")(kLevel, currentLevel)(" giveUpTryCount: ", giveUpTryCount)(" eventType: ",
                                                                                            Name(eventType));
}

void DebugAnalytics::KeepPlayingCantAfford(int currentLevel) {
    LevelOnly("KeepPlayingCantAfford", currentLevel);
}

void DebugAnalytics::GiveUp(int currentLevel) {
    LevelOnly("GiveUp", currentLevel);
}

void DebugAnalytics::PowerUpPurchased(int currentLevel, Ravi::ItemType type) {
    Line("PowerUpPurchased")(kLevel, currentLevel)(" Type :", Name(type));
}

void DebugAnalytics::PowerUpCantAfford(int currentLevel, Ravi::ItemType type) {
    Line("PowerUpCantAfford")(kLevel, currentLevel)(" Type :", Name(type));
}

void DebugAnalytics::Retry(int currentLevel) {
    LevelOnly("Retry", currentLevel);
}

void DebugAnalytics::ShopButtonClicked(int currentLevel) {
    LevelOnly("ShopButtonClicked", currentLevel);
}

void DebugAnalytics::PowerUpNotEnough(int currentLevel, Ravi::ItemType type) {
    Line("PowerUpNotEnough")(kLevel, currentLevel)(" Type :", Name(type));
}

void DebugAnalytics::RegularGoldPassPurchased(int currentLevel, int stage) {
    Line("RegularGoldPassPurchased")(kLevel, currentLevel)(" Stage :", stage);
}

void DebugAnalytics::UltimateGoldPassPurchased(int currentLevel, int stage) {
    Line("UltimateGoldPassPurchased")(kLevel, currentLevel)(" Stage :", stage);
}

void DebugAnalytics::CollectAllClicked(int currentLevel, int collectableRewardCount) {
    Line("CollectAllClicked")(kLevel, currentLevel)(" Collectable Reward Count :", collectableRewardCount);
}

void DebugAnalytics::BattlePassEnded(int currentLevel, int stage, int collectedCoins) {
    Line("BattlePassEnded")(kLevel, currentLevel)(" Stage :", stage)(" Collected Coins :", collectedCoins);
}

// Same fields, labels and order as WinStreakSuccess; the operation's name alone tells the two
// apart in the log.
void DebugAnalytics::WinStreakFail(int currentLevel, int ladderIndex, int ladderFailCount,
                                   int winStreakCount) {
    Line("WinStreakFail")(kLevel, currentLevel)(" LadderIndex :", ladderIndex)(
        " Ladder Fail Count :", ladderFailCount)(" Win Streak Count :", winStreakCount);
}

void DebugAnalytics::WinStreakSuccess(int currentLevel, int ladderIndex, int ladderFailCount,
                                      int winStreakCount) {
    Line("WinStreakSuccess")(kLevel, currentLevel)(" LadderIndex :", ladderIndex)(
        " Ladder Fail Count :", ladderFailCount)(" Win Streak Count :", winStreakCount);
}

void DebugAnalytics::CityCompleted(int currentLevel, int cityIndex) {
    Line("CityCompleted")(kLevel, currentLevel)(" CityIndex :", cityIndex);
}

void DebugAnalytics::OpenMetaUiEvent(int currentLevel) {
    LevelOnly("OpenMetaUiEvent", currentLevel);
}

void DebugAnalytics::BattlePassOpened(int currentLevel) {
    LevelOnly("BattlePassOpened", currentLevel);
}

void DebugAnalytics::BattlePassRewardCollected(int currentLevel, int stage) {
    Line("BattlePassRewardCollected")(kLevel, currentLevel)(" Stage :", stage);
}

void DebugAnalytics::WinStreakOpened(int currentLevel) {
    LevelOnly("WinStreakOpened", currentLevel);
}

void DebugAnalytics::WinStreakRewardCollected(int currentLevel, int winCount) {
    Line("WinStreakRewardCollected")(kLevel, currentLevel)(" WinCount : ", winCount);
}

void DebugAnalytics::SpinOpenEvent(int currentLevel) {
    LevelOnly("SpinOpenEvent", currentLevel);
}

void DebugAnalytics::SpinCloseEvent(int currentLevel) {
    LevelOnly("SpinCloseEvent", currentLevel);
}

void DebugAnalytics::BattlePassGoldPassOfferPurchased(int currentLevel) {
    LevelOnly("BattlePassGoldPassOfferPurchased", currentLevel);
}

void DebugAnalytics::LeaguesJoined(int currentLevel) {
    LevelOnly("LeaguesJoined", currentLevel);
}

void DebugAnalytics::TugOfWarBattleEntered(int currentLevel, int battleCount) {
    Line("TugOfWarBattleEntered")(kLevel, currentLevel)(" Battle Count: ", battleCount);
}

void DebugAnalytics::TugOfWarBattleEnded(int currentLevel, int score, BattleResult battleResult) {
    Line("TugOfWarBattleEnded")(kLevel, currentLevel)(" Score: ", score)(" Battle Result: ",
                                                                         BattleResultName(battleResult));
}

// The hours are logged in the shortest form, so 36.5 reads "36.5" and 36 reads "36" with no
// decimals. Both leagues are written, start before end, so a change of league can be read from one
// line.
void DebugAnalytics::LeaguesEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank,
                                  LeagueType startLeague, LeagueType endLeague) {
    Line("LeaguesEnded")(kLevel, currentLevel)(" HoursLeftWhenJoined :",
                                               hoursLeftWhenJoined)(" Score :", score)(" Rank :", rank)(
        " StartLeague :", LeagueTypeName(startLeague))(" EndLeague :", LeagueTypeName(endLeague));
}

void DebugAnalytics::BullseyeJoined(int currentLevel) {
    LevelOnly("BullseyeJoined", currentLevel);
}

void DebugAnalytics::BullseyeEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank) {
    Line("BullseyeEnded")(kLevel, currentLevel)(" HoursLeftWhenJoined :",
                                                hoursLeftWhenJoined)(" Score :", score)(" Rank :", rank);
}

// This label ends in an equals sign, not a colon: level 7 and 3 ads give
// "VideoMeterEventAdsWatched Level :7 ads count = 3".
void DebugAnalytics::VideoMeterEventAdsWatched(int currentLevel, int adsCount) {
    Line("VideoMeterEventAdsWatched")(kLevel, currentLevel)(" ads count = ", adsCount);
}

void DebugAnalytics::CityOfferOpened(int currentLevel) {
    LevelOnly("CityOfferOpened", currentLevel);
}

void DebugAnalytics::CityOfferClosed(int currentLevel) {
    LevelOnly("CityOfferClosed", currentLevel);
}

void DebugAnalytics::ChoseOneOfferOpened(int currentLevel) {
    LevelOnly("ChoseOneOfferOpened", currentLevel);
}

void DebugAnalytics::ChoseOneOfferClosed(int currentLevel) {
    LevelOnly("ChoseOneOfferClosed", currentLevel);
}

void DebugAnalytics::CatFestEventOpened(int currentLevel) {
    LevelOnly("CatFestEventOpened", currentLevel);
}

void DebugAnalytics::CatFestEventClosed(int currentLevel) {
    LevelOnly("CatFestEventClosed", currentLevel);
}

void DebugAnalytics::NullSlotModule(int currentLevel) {
    LevelOnly("NullSlotModule", currentLevel);
}

void DebugAnalytics::BullseyeNotJoined(int currentLevel) {
    LevelOnly("BullseyeNotJoined", currentLevel);
}

void DebugAnalytics::LeaguesNotJoined(int currentLevel) {
    LevelOnly("LeaguesNotJoined", currentLevel);
}

void DebugAnalytics::GiftFrenzyEventOpened(int currentLevel) {
    LevelOnly("GiftFrenzyEventOpened", currentLevel);
}

void DebugAnalytics::GiftFrenzyEventClosed(int currentLevel) {
    LevelOnly("GiftFrenzyEventClosed", currentLevel);
}

void DebugAnalytics::CatFestPurchased(int currentLevel, int purchaseVal) {
    Line("CatFestPurchased")(kLevel, currentLevel)(" Index :", purchaseVal);
}

void DebugAnalytics::GiftFrenzyPurchased(int currentLevel, int purchaseVal) {
    Line("GiftFrenzyPurchased")(kLevel, currentLevel)(" Index :", purchaseVal);
}

void DebugAnalytics::TreasureClimbRaceEnded(int currentLevel, int rank, int levelIndex,
                                            TreasureClimbResultType resultType,
                                            float minutesPassedSinceJoin) {
    Line("TreasureClimbRaceEnded")(kLevel, currentLevel)(" Rank :", rank)(" LevelIndex :", levelIndex)(
        " ResultType :", TreasureClimbResultTypeName(resultType))(" MinutesPassedSinceJoin :",
                                                                  minutesPassedSinceJoin);
}

// EvaluateLtv decides which milestones count as reached; this method words them. The first
// argument is ignored, so these lines carry no level.
void DebugAnalytics::LtvUpdate(int, float ltv, Ravi::DataManager& dataManager) {
    const LtvMilestones reached = EvaluateLtv(dataManager.GameData, ltv);
    // The entries are positions in kThresholds, not amounts. The label is empty because the
    // operation text already ends in the separator, so a threshold of 10 reads "Ltv Reached : 10".
    for (const int i : reached.thresholds)
        Line("Ltv Reached : ")("", LtvData::kThresholds[static_cast<std::size_t>(i)]);
    // A call reports at most one window, and a negative index means none, so it must be ruled out
    // before the cast. A window from 5 to 10 reads "Ltv Interval Reached : 5 - 10".
    if (reached.interval >= 0) {
        const auto& window = LtvData::kIntervals[static_cast<std::size_t>(reached.interval)];
        Line("Ltv Interval Reached : ")("", window.min)(" - ", window.max);
    }
    // Runs even when no line was written, and has to stay after EvaluateLtv so that whatever it
    // changed in GameData is included in the save.
    dataManager.Save();
}

void DebugAnalytics::DynamicEventTimeEnded(int currentLevel, int currentStep) {
    Line("DynamicEventTimeEnded")(kLevel, currentLevel)(" CurrentStep :", currentStep);
}

void DebugAnalytics::DynamicEventRewardEarned(int currentLevel, int earnedStep) {
    Line("DynamicEventRewardEarned")(kLevel, currentLevel)(" EarnedStep :", earnedStep);
}

void DebugAnalytics::DynamicEventJoined(int currentLevel) {
    LevelOnly("DynamicEventJoined", currentLevel);
}

void DebugAnalytics::ProfilePictureChanged(int currentLevel, int index) {
    Line("ProfilePictureChanged")(kLevel, currentLevel)(" Index :", index);
}

// The win flag is logged as a word: a lost race at level 20 reads "BalloonRaceEnded Level :20
// DidWin :False CurrentWinCount :2 MaxWinCount :5 PlayedLevelCount :4".
void DebugAnalytics::BalloonRaceEnded(int currentLevel, bool didWin, int currentWinCount, int maxWinCount,
                                      int playedLevelCount) {
    Line("BalloonRaceEnded")(kLevel, currentLevel)(" DidWin :", didWin)(
        " CurrentWinCount :", currentWinCount)(" MaxWinCount :", maxWinCount)(" PlayedLevelCount :",
                                                                              playedLevelCount);
}

void DebugAnalytics::BalloonRaceJoined(int currentLevel) {
    LevelOnly("BalloonRaceJoined", currentLevel);
}

} // namespace services

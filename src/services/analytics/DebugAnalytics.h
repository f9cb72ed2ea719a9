/*
 * Declares the sink that turns analytics calls into log lines by overriding the operations of
 * IAnalytics. It has no data members, so what a call needs arrives in its arguments, and the one
 * thing carried from call to call is the set of milestone marks LtvUpdate keeps in the save. The
 * event records are known here only through the forward declarations in IAnalytics.h, so code that
 * reads their fields has to include their definitions as well.
 */
#pragma once
#include "services/analytics/IAnalytics.h"

namespace services {

// The logging back end: reports nothing outward and writes every call to the log as one line,
// the operation's name followed by a label and the value of each argument. Its lifetime-value
// call keeps the same milestone marks as the outward back end, logging what is reached.
class DebugAnalytics final : public IAnalytics {
public:
    // The override keyword has the compiler compare each signature with the interface, so a
    // parameter changed in IAnalytics must be changed here in the same edit or the build stops.
    void LevelStarted(int currentLevel, const std::string& sceneName, int money) override;
    void LevelSuccess(int currentLevel, const std::string& sceneName, float time, int spentMoney) override;
    void LevelFail(int currentLevel, const std::string& sceneName, int health, float time,
                   FailType failType) override;
    void LevelStartedOneShot(int currentLevel, const std::string& sceneName, int money) override;
    void LevelSuccessOneShot(int currentLevel, const std::string& sceneName, float time) override;
    void LevelFailOneShot(int currentLevel, const std::string& sceneName, int health, float time,
                          FailType failType) override;
    void TryToPass(int currentLevel, int tryCount) override;
    void BoosterUsed(int currentLevel, Ravi::ItemType type) override;
    // From here to MoneyUpdate the event record comes first and the level second; the other
    // overrides start with the level.
    void RewardedResult(const BKRewardedAdResultEvent& event, int currentLevelIndex) override;
    void IAPPurchase(const IAPPurchaseEvent& iapPurchaseEvent, int currentLevel) override;
    void IAPFailed(const IAPFailedEvent& iapFailedEvent, int currentLevel) override;
    void IAPStarted(const IAPStartedEvent& iapStartedEvent, int currentLevel) override;
    void MoneyUpdate(const Ravi::MoneyUpdateEvent& moneyUpdateEvent, int currentLevel) override;
    void LifeReFillPurchased(int currentLevel) override;
    void LifeReFillCantAfford(int currentLevel) override;
    void ClickKeepPlaying(int currentLevel) override;
    void KeepPlayingPurchased(int currentLevel, int giveUpTryCount, Ravi::GameEventType eventType) override;
    void KeepPlayingCantAfford(int currentLevel) override;
    void GiveUp(int currentLevel) override;
    void PowerUpPurchased(int currentLevel, Ravi::ItemType type) override;
    void PowerUpCantAfford(int currentLevel, Ravi::ItemType type) override;
    void Retry(int currentLevel) override;
    void ShopButtonClicked(int currentLevel) override;
    void PowerUpNotEnough(int currentLevel, Ravi::ItemType type) override;
    void RegularGoldPassPurchased(int currentLevel, int stage) override;
    void UltimateGoldPassPurchased(int currentLevel, int stage) override;
    void CollectAllClicked(int currentLevel, int collectableRewardCount) override;
    void BattlePassEnded(int currentLevel, int stage, int collectedCoins) override;
    // The three counters after the level are plain ints, so the compiler cannot notice a swapped
    // pair. Ladder index, fail count, streak count is the order in both win streak calls.
    void WinStreakFail(int currentLevel, int ladderIndex, int ladderFailCount, int winStreakCount) override;
    void WinStreakSuccess(int currentLevel, int ladderIndex, int ladderFailCount,
                          int winStreakCount) override;
    void CityCompleted(int currentLevel, int cityIndex) override;
    void OpenMetaUiEvent(int currentLevel) override;
    void BattlePassOpened(int currentLevel) override;
    void BattlePassRewardCollected(int currentLevel, int stage) override;
    void WinStreakOpened(int currentLevel) override;
    void WinStreakRewardCollected(int currentLevel, int winCount) override;
    void SpinOpenEvent(int currentLevel) override;
    void SpinCloseEvent(int currentLevel) override;
    void BattlePassGoldPassOfferPurchased(int currentLevel) override;
    void LeaguesJoined(int currentLevel) override;
    void TugOfWarBattleEntered(int currentLevel, int battleCount) override;
    // The result comes as an enumeration value; BattleResultName, declared in IAnalytics.h, is the
    // way to its text.
    void TugOfWarBattleEnded(int currentLevel, int score, BattleResult battleResult) override;
    void LeaguesEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank,
                      LeagueType startLeague, LeagueType endLeague) override;
    void BullseyeJoined(int currentLevel) override;
    void BullseyeEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank) override;
    void VideoMeterEventAdsWatched(int currentLevel, int adsCount) override;
    void CityOfferOpened(int currentLevel) override;
    void CityOfferClosed(int currentLevel) override;
    void ChoseOneOfferOpened(int currentLevel) override;
    void ChoseOneOfferClosed(int currentLevel) override;
    void CatFestEventOpened(int currentLevel) override;
    void CatFestEventClosed(int currentLevel) override;
    void NullSlotModule(int currentLevel) override;
    void BullseyeNotJoined(int currentLevel) override;
    void LeaguesNotJoined(int currentLevel) override;
    void GiftFrenzyEventOpened(int currentLevel) override;
    void GiftFrenzyEventClosed(int currentLevel) override;
    void CatFestPurchased(int currentLevel, int purchaseVal) override;
    void GiftFrenzyPurchased(int currentLevel, int purchaseVal) override;
    void TreasureClimbRaceEnded(int currentLevel, int rank, int levelIndex,
                                TreasureClimbResultType resultType, float minutesPassedSinceJoin) override;
    // This is the only operation here with an argument it may modify: the data manager comes by
    // non-const reference because the interface's contract includes moving the milestone marks on
    // and saving them. Calling it therefore has an effect beyond the log, unlike the calls around
    // it.
    void LtvUpdate(int currentLevel, float ltv, Ravi::DataManager& dataManager) override;
    void DynamicEventTimeEnded(int currentLevel, int currentStep) override;
    void DynamicEventRewardEarned(int currentLevel, int earnedStep) override;
    void DynamicEventJoined(int currentLevel) override;
    void ProfilePictureChanged(int currentLevel, int index) override;
    // bool and int convert to each other silently, so a misplaced argument still compiles. A race
    // won with 5 of 5 wins after 7 played levels is passed as level, true, 5, 5, 7.
    void BalloonRaceEnded(int currentLevel, bool didWin, int currentWinCount, int maxWinCount,
                          int playedLevelCount) override;
    void BalloonRaceJoined(int currentLevel) override;
};

} // namespace services

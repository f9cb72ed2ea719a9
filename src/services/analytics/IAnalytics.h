/*
 * Defines the contract between the game's analytics dispatch and the back ends that receive its
 * reports, along with the functions that give some enumeration values their report text. A caller
 * works through IAnalytics references or pointers and passes the current level with each
 * operation, so a sink need not look it up. The operations are pure virtual: adding one here
 * obliges each concrete sink to implement it before it can be created. LtvUpdate stands apart,
 * since it changes the saved game data as well as reporting.
 */
#pragma once
#include "common/events/GameEventType.h"
#include "common/events/TreasureClimbResult.h"
#include "common/items/ItemType.h"
#include "common/level/LevelEvents.h"
#include "common/save/events/CompetitiveEventRecords.h"

#include <string>

namespace Ravi {
// The data manager and the event records appear in the signatures only as references, so a forward
// declaration is enough and their headers stay out of this one. The enumerations are passed by
// value or aliased, some of them nested inside other types, and for that the includes above are
// needed.
class DataManager;
struct MoneyUpdateEvent;
} // namespace Ravi

namespace services {
// Code that reads a field of one of these four records must include its full definition itself.
struct BKRewardedAdResultEvent;
struct IAPPurchaseEvent;
struct IAPFailedEvent;
struct IAPStartedEvent;

// The scene an analytics dispatch runs in (the enumeration is spelled so).
enum class AnalitycsType { Home = 0, Default = 1, OneShot = 2 };

using Game::ManagerSystem::FailType;
using LeagueType = Ravi::GameEvents::Leagues::LeagueType;
using TreasureClimbResultType = ::GameEvents::TreasureClimb::TreasureClimbResultType;
using BattleResult = Ravi::TugOfWarData::BattleResult;

// One analytics back end. The dispatch calls every operation on every sink, synchronously, in
// the order the game's events arrived; the sinks keep no state of their own between calls.
// Operations 8 to 12 take the event record first and the level last; all others take the
// level first.
class IAnalytics {
public:
    // Virtual so that a sink can be destroyed through a pointer to IAnalytics with its own
    // destructor running.
    virtual ~IAnalytics() = default;

    virtual void LevelStarted(int currentLevel, const std::string& sceneName, int money) = 0;
    virtual void LevelSuccess(int currentLevel, const std::string& sceneName, float time, int spentMoney) = 0;
    // health is an int and time a float, and each converts to the other without an error, so an
    // implementation or a caller that swaps them still compiles.
    virtual void LevelFail(int currentLevel, const std::string& sceneName, int health, float time,
                           FailType failType) = 0;
    virtual void LevelStartedOneShot(int currentLevel, const std::string& sceneName, int money) = 0;
    virtual void LevelSuccessOneShot(int currentLevel, const std::string& sceneName, float time) = 0;
    virtual void LevelFailOneShot(int currentLevel, const std::string& sceneName, int health, float time,
                                  FailType failType) = 0;
    virtual void TryToPass(int currentLevel, int tryCount) = 0;
    virtual void BoosterUsed(int currentLevel, Ravi::ItemType type) = 0;
    // The record comes first from this operation up to and including MoneyUpdate. An
    // implementation written with the level first would not override it, and the sink would stay
    // abstract.
    virtual void RewardedResult(const BKRewardedAdResultEvent& event, int currentLevelIndex) = 0;
    virtual void IAPPurchase(const IAPPurchaseEvent& iapPurchaseEvent, int currentLevel) = 0;
    virtual void IAPFailed(const IAPFailedEvent& iapFailedEvent, int currentLevel) = 0;
    virtual void IAPStarted(const IAPStartedEvent& iapStartedEvent, int currentLevel) = 0;
    virtual void MoneyUpdate(const Ravi::MoneyUpdateEvent& moneyUpdateEvent, int currentLevel) = 0;
    virtual void LifeReFillPurchased(int currentLevel) = 0;
    virtual void LifeReFillCantAfford(int currentLevel) = 0;
    virtual void ClickKeepPlaying(int currentLevel) = 0;
    // giveUpTryCount is a running count supplied by the caller; a sink has no earlier calls to
    // count from.
    virtual void KeepPlayingPurchased(int currentLevel, int giveUpTryCount,
                                      Ravi::GameEventType eventType) = 0;
    virtual void KeepPlayingCantAfford(int currentLevel) = 0;
    virtual void GiveUp(int currentLevel) = 0;
    virtual void PowerUpPurchased(int currentLevel, Ravi::ItemType type) = 0;
    virtual void PowerUpCantAfford(int currentLevel, Ravi::ItemType type) = 0;
    virtual void Retry(int currentLevel) = 0;
    virtual void ShopButtonClicked(int currentLevel) = 0;
    virtual void PowerUpNotEnough(int currentLevel, Ravi::ItemType type) = 0;
    virtual void RegularGoldPassPurchased(int currentLevel, int stage) = 0;
    virtual void UltimateGoldPassPurchased(int currentLevel, int stage) = 0;
    virtual void CollectAllClicked(int currentLevel, int collectableRewardCount) = 0;
    virtual void BattlePassEnded(int currentLevel, int stage, int collectedCoins) = 0;
    // Three ints follow the level with nothing to tell them apart but position. Ladder index 2,
    // fail count 1 and a streak of 4 are passed as level, 2, 1, 4, and WinStreakSuccess keeps the
    // same order.
    virtual void WinStreakFail(int currentLevel, int ladderIndex, int ladderFailCount,
                               int winStreakCount) = 0;
    virtual void WinStreakSuccess(int currentLevel, int ladderIndex, int ladderFailCount,
                                  int winStreakCount) = 0;
    virtual void CityCompleted(int currentLevel, int cityIndex) = 0;
    virtual void OpenMetaUiEvent(int currentLevel) = 0;
    virtual void BattlePassOpened(int currentLevel) = 0;
    virtual void BattlePassRewardCollected(int currentLevel, int stage) = 0;
    virtual void WinStreakOpened(int currentLevel) = 0;
    virtual void WinStreakRewardCollected(int currentLevel, int winCount) = 0;
    virtual void SpinOpenEvent(int currentLevel) = 0;
    virtual void SpinCloseEvent(int currentLevel) = 0;
    virtual void BattlePassGoldPassOfferPurchased(int currentLevel) = 0;
    virtual void LeaguesJoined(int currentLevel) = 0;
    virtual void TugOfWarBattleEntered(int currentLevel, int battleCount) = 0;
    virtual void TugOfWarBattleEnded(int currentLevel, int score, BattleResult battleResult) = 0;
    // Both leagues are passed because the report carries the league at the start and the one at
    // the end; they share one type, so the start must come first.
    virtual void LeaguesEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank,
                              LeagueType startLeague, LeagueType endLeague) = 0;
    virtual void BullseyeJoined(int currentLevel) = 0;
    virtual void BullseyeEnded(int currentLevel, float hoursLeftWhenJoined, int score, int rank) = 0;
    virtual void VideoMeterEventAdsWatched(int currentLevel, int adsCount) = 0;
    virtual void CityOfferOpened(int currentLevel) = 0;
    virtual void CityOfferClosed(int currentLevel) = 0;
    virtual void ChoseOneOfferOpened(int currentLevel) = 0;
    virtual void ChoseOneOfferClosed(int currentLevel) = 0;
    virtual void CatFestEventOpened(int currentLevel) = 0;
    virtual void CatFestEventClosed(int currentLevel) = 0;
    virtual void NullSlotModule(int currentLevel) = 0;
    virtual void BullseyeNotJoined(int currentLevel) = 0;
    virtual void LeaguesNotJoined(int currentLevel) = 0;
    // The Burger Fest's operations (the back ends name its reports "burger_fest_...").
    virtual void GiftFrenzyEventOpened(int currentLevel) = 0;
    virtual void GiftFrenzyEventClosed(int currentLevel) = 0;
    virtual void CatFestPurchased(int currentLevel, int purchaseVal) = 0;
    virtual void GiftFrenzyPurchased(int currentLevel, int purchaseVal) = 0;
    // The rank comes before the level index, and levelIndex is separate from currentLevel: the
    // reports carry both.
    virtual void TreasureClimbRaceEnded(int currentLevel, int rank, int levelIndex,
                                        TreasureClimbResultType resultType, float minutesPassedSinceJoin) = 0;
    // ltv: the lifetime advertising revenue in US dollars. Evaluates the milestones, moves their
    // marks on in the save and saves.
    virtual void LtvUpdate(int currentLevel, float ltv, Ravi::DataManager& dataManager) = 0;
    virtual void DynamicEventTimeEnded(int currentLevel, int currentStep) = 0;
    virtual void DynamicEventRewardEarned(int currentLevel, int earnedStep) = 0;
    virtual void DynamicEventJoined(int currentLevel) = 0;
    virtual void ProfilePictureChanged(int currentLevel, int index) = 0;
    // The current win count comes before the maximum, followed by the levels played.
    virtual void BalloonRaceEnded(int currentLevel, bool didWin, int currentWinCount, int maxWinCount,
                                  int playedLevelCount) = 0;
    virtual void BalloonRaceJoined(int currentLevel) = 0;
};

// The value names the reports carry.
std::string_view LeagueTypeName(LeagueType type);
// Does not fail on a value outside Win, Lose and Draw: such a value reads as Draw.
std::string_view BattleResultName(BattleResult result);
// An unknown value reads as Success here, so a new result type needs its name added before it is
// reported.
std::string_view TreasureClimbResultTypeName(TreasureClimbResultType type);

} // namespace services

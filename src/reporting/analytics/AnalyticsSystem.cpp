/*
 * Turns the events raised in a world into calls on the analytics sinks. OnAwake picks the sinks
 * from the launch options, and OnUpdate then goes through the event types one by one, with Each
 * passing every event to every sink. Reports on the level being played take its number from the
 * level entity, while the later ones use the level in the save. The system's type decides whether
 * the level reports are made, and whether in their normal or OneShot form. The system reads game
 * state and changes none of it.
 */
#include "reporting/analytics/AnalyticsSystem.h"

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
#include "services/analytics/DebugAnalytics.h"
#include "services/analytics/TinyAnalytics.h"
#include "services/ltv/LtvManager.h"
#include "services/shop/ShopEvents.h"
#include "ui/meta/MetaComponents.h"
#include "ui/outoflives/OutOfLivesEvents.h"

namespace Game::ManagerSystem {

using services::AnalitycsType;
using services::IAnalytics;

// Each test excludes one sink: the value Log leaves only DebugAnalytics, Tiny leaves only
// TinyAnalytics, and any other value gives both. With both, TinyAnalytics is first in the list and
// so gets each event first.
void AnalyticsSystem::OnAwake() {
    const common::AnalyticsSinks sinks = common::LaunchOptions::Current().analyticsSinks;
    if (sinks != common::AnalyticsSinks::Log)
        _analyticsList.push_back(std::make_unique<services::TinyAnalytics>());
    if (sinks != common::AnalyticsSinks::Tiny)
        _analyticsList.push_back(std::make_unique<services::DebugAnalytics>());
}

// Two events and two sinks make four calls: the first event to both sinks, then the second to
// both. The callback runs once per sink, so whatever it computes is computed again for each one,
// and a side effect in it would happen twice. Without events of the type nothing is called. The
// template is defined in this source file, so it can only be used here.
template <class E, class Call> void AnalyticsSystem::Each(Call&& call) {
    for (const E& e : Ravi::Ecs::ListenEvent<E>(*world()))
        for (const auto& sink : _analyticsList)
            call(*sink, e);
}

// Prefers the level entity and falls back to the save's level, then to 0 without a data manager.
// It relies on the entities in _levels carrying a LevelDataComponent, since Get is called without
// a check.
int AnalyticsSystem::LevelOfEntity() {
    const ecs::Entity level = _levels.FirstOrDefault();
    if (level) return world()->GetPool<LevelDataComponent>().Get(level).level;
    return _dataManager ? _dataManager->GameData.level : 0;
}

// Empty both when there is no level entity and when the entity has no current level yet. Reports
// go out in either case, just without a name.
std::string AnalyticsSystem::SceneName() {
    const ecs::Entity level = _levels.FirstOrDefault();
    if (!level) return {};
    const board::Level* current = world()->GetPool<LevelDataComponent>().Get(level).currentLevel;
    return current ? current->name : std::string();
}

// The order of the blocks is the order in which a frame's reports reach the sinks, whatever order
// the events were raised in: a start and a success in the same frame are reported as start, then
// success. Moving a block therefore changes the sequence the sinks see.
void AnalyticsSystem::OnUpdate(float) {
    // Events present in a frame that ends here are not read by this system, so they go unreported.
    if (!_dataManager || _analyticsList.empty()) return;
    // A reference, not a copy: money, health and the other fields have the values of the moment a
    // callback reads them.
    const Ravi::Data& data = _dataManager->GameData;
    // The two flags cannot both be true. When both are false, the normal form of the level reports
    // is used.
    const bool oneShot = _type == AnalitycsType::OneShot, home = _type == AnalitycsType::Home;
    // Without a level entity the time is 0, so a success or fail report is still sent.
    const auto playTime = [&] {
        const ecs::Entity level = _levels.FirstOrDefault();
        return level ? world()->GetPool<LevelDataComponent>().Get(level).playTime : 0.f;
    };

    // The level's own reports: none in the home scene, which has no level (a retry still counts).
    if (!home) {
        Each<LevelStartedEvent>([&](IAnalytics& a, const LevelStartedEvent&) {
            oneShot ? a.LevelStartedOneShot(LevelOfEntity(), SceneName(), data.money)
                    : a.LevelStarted(LevelOfEntity(), SceneName(), data.money);
        });
        // Only the normal form carries the money spent on the level; the OneShot form ends with
        // the play time.
        Each<LevelSuccessEvent>([&](IAnalytics& a, const LevelSuccessEvent&) {
            oneShot ? a.LevelSuccessOneShot(LevelOfEntity(), SceneName(), playTime())
                    : a.LevelSuccess(LevelOfEntity(), SceneName(), playTime(), data.moneySpentCurrentlevel);
        });
        // The fail type comes from the event here, whereas the retry block below sets it itself.
        // Both use the same argument order, with health before play time.
        Each<LevelFailEvent>([&](IAnalytics& a, const LevelFailEvent& e) {
            oneShot ? a.LevelFailOneShot(LevelOfEntity(), SceneName(), data.currentHealth, playTime(), e.type)
                    : a.LevelFail(LevelOfEntity(), SceneName(), data.currentHealth, playTime(), e.type);
        });
    }
    // Every abandoned attempt counts as a fail of type Retry, then as the retry itself.
    Each<LevelRetryEvent>([&](IAnalytics& a, const LevelRetryEvent&) {
        // Read once per callback, so the fail and the retry sent to a sink carry the same level
        // number.
        const int level = LevelOfEntity();
        // In the home scene the fail part is skipped and only Retry is sent. Elsewhere a sink gets
        // its fail and its retry together before the next sink is served.
        if (!home) {
            oneShot ? a.LevelFailOneShot(level, SceneName(), data.currentHealth, playTime(), FailType::Retry)
                    : a.LevelFail(level, SceneName(), data.currentHealth, playTime(), FailType::Retry);
        }
        a.Retry(level);
    });
    // Still numbered by the level entity, like the booster report after it. Neither is held back
    // in the home scene, where the number falls back to the save's level.
    Each<LevelPassedEvent>(
        [&](IAnalytics& a, const LevelPassedEvent& e) { a.TryToPass(LevelOfEntity(), e.count); });
    Each<board::BoosterUsedEvent>(
        [&](IAnalytics& a, const board::BoosterUsedEvent& e) { a.BoosterUsed(LevelOfEntity(), e.type); });

    // From here on the level is the save's, read once.
    const int level = data.level;
    using namespace services;
    // The ad and purchase reports pass the whole event on, with the level second. Most reports
    // further down put the level first and then single fields of the event.
    Each<BKRewardedAdResultEvent>(
        [&](IAnalytics& a, const BKRewardedAdResultEvent& e) { a.RewardedResult(e, level); });
    Each<IAPPurchaseEvent>([&](IAnalytics& a, const IAPPurchaseEvent& e) { a.IAPPurchase(e, level); });
    Each<IAPFailedEvent>([&](IAnalytics& a, const IAPFailedEvent& e) { a.IAPFailed(e, level); });
    Each<IAPStartedEvent>([&](IAnalytics& a, const IAPStartedEvent& e) { a.IAPStarted(e, level); });
    Each<Ravi::MoneyUpdateEvent>(
        [&](IAnalytics& a, const Ravi::MoneyUpdateEvent& e) { a.MoneyUpdate(e, level); });
    // Where the event carries nothing to report, the callback takes const auto&. The type given to
    // Each alone decides which events are listened to.
    Each<ui::LifeRefillPurchasedEvent>([&](IAnalytics& a, const auto&) { a.LifeReFillPurchased(level); });
    Each<ui::LifeRefillCantAffordEvent>([&](IAnalytics& a, const auto&) { a.LifeReFillCantAfford(level); });
    Each<KeepPlayingAttendedEvent>([&](IAnalytics& a, const auto&) { a.ClickKeepPlaying(level); });
    // Besides the level this needs the give-up count and the event type, so the event is named in
    // full, unlike in the reports on either side.
    Each<KeepPlayingPurchasedEvent>([&](IAnalytics& a, const KeepPlayingPurchasedEvent& e) {
        a.KeepPlayingPurchased(level, e.giveUpTryCount, e.eventType);
    });
    Each<KeepPlayingCantAffordEvent>([&](IAnalytics& a, const auto&) { a.KeepPlayingCantAfford(level); });
    Each<common::GiveUpEvent>([&](IAnalytics& a, const auto&) { a.GiveUp(level); });
    Each<common::PowerUpPurchasedEvent>(
        [&](IAnalytics& a, const common::PowerUpPurchasedEvent& e) { a.PowerUpPurchased(level, e.type); });
    Each<common::PowerUpCantAffordEvent>(
        [&](IAnalytics& a, const common::PowerUpCantAffordEvent& e) { a.PowerUpCantAfford(level, e.type); });
    Each<ShopButtonEvent>([&](IAnalytics& a, const auto&) { a.ShopButtonClicked(level); });
    Each<board::PowerUpNotEnoughEvent>(
        [&](IAnalytics& a, const board::PowerUpNotEnoughEvent& e) { a.PowerUpNotEnough(level, e.type); });
    namespace BP = ::GameEvents::BattlePass;
    // The regular and the ultimate pass are separate events with separate reports, both with the
    // stage. The purchase through the gold pass offer, further down, is a third one and carries
    // only the level.
    Each<BP::RegularGoldPassPurchasedEvent>([&](IAnalytics& a, const BP::RegularGoldPassPurchasedEvent& e) {
        a.RegularGoldPassPurchased(level, e.stage);
    });
    Each<BP::UltimateGoldPassPurchasedEvent>([&](IAnalytics& a, const BP::UltimateGoldPassPurchasedEvent& e) {
        a.UltimateGoldPassPurchased(level, e.stage);
    });
    Each<BP::CollectAllClickedEvent>([&](IAnalytics& a, const BP::CollectAllClickedEvent& e) {
        a.CollectAllClicked(level, e.collectableRewardCount);
    });
    Each<BP::BattlePassEndedEvent>([&](IAnalytics& a, const BP::BattlePassEndedEvent& e) {
        a.BattlePassEnded(level, e.stage, e.collectedCoins);
    });
    namespace WS = ::GameEvents::WinStreak;
    // Fail and success pass the same three values in the same order: ladder index, fail count on
    // the ladder, streak count. A change to one signature has to be matched in the other.
    Each<WS::WinStreakFailEvent>([&](IAnalytics& a, const WS::WinStreakFailEvent& e) {
        a.WinStreakFail(level, e.ladderIndex, e.ladderFailCount, e.winStreakCount);
    });
    Each<WS::WinStreakSuccessEvent>([&](IAnalytics& a, const WS::WinStreakSuccessEvent& e) {
        a.WinStreakSuccess(level, e.ladderIndex, e.ladderFailCount, e.winStreakCount);
    });
    Each<ui::CityCompletedEvent>(
        [&](IAnalytics& a, const ui::CityCompletedEvent& e) { a.CityCompleted(level, e.index); });
    Each<BP::BattlePassOpenedEvent>([&](IAnalytics& a, const auto&) { a.BattlePassOpened(level); });
    Each<BP::BattlePassRewardCollectedEvent>([&](IAnalytics& a, const BP::BattlePassRewardCollectedEvent& e) {
        a.BattlePassRewardCollected(level, e.stage);
    });
    Each<ui::OpenMetaUiEvent>([&](IAnalytics& a, const auto&) { a.OpenMetaUiEvent(level); });
    Each<GameEvents::Spin::SpinOpenEvent>([&](IAnalytics& a, const auto&) { a.SpinOpenEvent(level); });
    Each<GameEvents::Spin::SpinCloseEvent>([&](IAnalytics& a, const auto&) { a.SpinCloseEvent(level); });
    Each<WS::WinStreakOpenedEvent>([&](IAnalytics& a, const auto&) { a.WinStreakOpened(level); });
    // The value here is the event's win count, not the ladder index that the fail and success
    // reports lead with.
    Each<WS::WinStreakRewardCollectedEvent>([&](IAnalytics& a, const WS::WinStreakRewardCollectedEvent& e) {
        a.WinStreakRewardCollected(level, e.winCount);
    });
    Each<BP::BattlePassGoldPassOfferPurchasedEvent>(
        [&](IAnalytics& a, const auto&) { a.BattlePassGoldPassOfferPurchased(level); });
    Each<Ravi::LeaguesJoinedEvent>([&](IAnalytics& a, const auto&) { a.LeaguesJoined(level); });
    // The arguments go by position: the hours left on joining come first, then score before rank,
    // then the start league before the end league. The Bullseye report below begins with the same
    // three.
    Each<Ravi::LeaguesEndedEvent>([&](IAnalytics& a, const Ravi::LeaguesEndedEvent& e) {
        a.LeaguesEnded(level, e.hoursLeftWhenJoined, e.score, e.rank, e.startLeague, e.endLeague);
    });
    // Once per sink: the join has this one loop.
    Each<Ravi::BullseyeJoinedEvent>([&](IAnalytics& a, const auto&) { a.BullseyeJoined(level); });
    Each<Ravi::BullseyeEndedEvent>([&](IAnalytics& a, const Ravi::BullseyeEndedEvent& e) {
        a.BullseyeEnded(level, e.hoursLeftWhenJoined, e.score, e.rank);
    });
    // Entering reports the battle count, ending the score and the result. The end report does not
    // repeat the count.
    Each<Ravi::TugOfWarBattleEnteredEvent>([&](IAnalytics& a, const Ravi::TugOfWarBattleEnteredEvent& e) {
        a.TugOfWarBattleEntered(level, e.battleCount);
    });
    Each<Ravi::TugOfWarBattleEndedEvent>([&](IAnalytics& a, const Ravi::TugOfWarBattleEndedEvent& e) {
        a.TugOfWarBattleEnded(level, e.score, e.battleResult);
    });
    namespace Offers = ::GameEvents::Offers;
    namespace Fest = ::GameEvents::Fest;
    Each<Offers::CityOfferOpenEvent>([&](IAnalytics& a, const auto&) { a.CityOfferOpened(level); });
    Each<Offers::CityOfferCloseEvent>([&](IAnalytics& a, const auto&) { a.CityOfferClosed(level); });
    Each<Offers::ChoseOneOfferOpenEvent>([&](IAnalytics& a, const auto&) { a.ChoseOneOfferOpened(level); });
    Each<Offers::ChoseOneOfferCloseEvent>([&](IAnalytics& a, const auto&) { a.ChoseOneOfferClosed(level); });
    // The count comes from the event; this system keeps no tally of its own.
    Each<GameEvents::VideoMeter::VideoMeterRewardAdsWatchedEvent>(
        [&](IAnalytics& a, const GameEvents::VideoMeter::VideoMeterRewardAdsWatchedEvent& e) {
            a.VideoMeterEventAdsWatched(level, e.count);
        });
    // Closed before opened, as the reports have always come.
    Each<Fest::CatFestPopUpClosedEvent>([&](IAnalytics& a, const auto&) { a.CatFestEventClosed(level); });
    Each<Fest::CatFestPopUpOpenedEvent>([&](IAnalytics& a, const auto&) { a.CatFestEventOpened(level); });
    Each<board::NullSlotModuleEvent>([&](IAnalytics& a, const auto&) { a.NullSlotModule(level); });
    // The not-joined events have their own reports, so a missing join report need not be read as a
    // refusal.
    Each<Ravi::BullseyeNotJoinedEvent>([&](IAnalytics& a, const auto&) { a.BullseyeNotJoined(level); });
    Each<Ravi::LeaguesNotJoinedEvent>([&](IAnalytics& a, const auto&) { a.LeaguesNotJoined(level); });
    // The Burger Fest reports under the operations named GiftFrenzy.
    Each<Fest::BurgerFestPopUpClosedEvent>(
        [&](IAnalytics& a, const auto&) { a.GiftFrenzyEventClosed(level); });
    Each<Fest::BurgerFestPopUpOpenedEvent>(
        [&](IAnalytics& a, const auto&) { a.GiftFrenzyEventOpened(level); });
    // The purchase value is taken from the event. The matching Burger Fest event below goes out as
    // GiftFrenzyPurchased, in line with its popup reports.
    Each<Ravi::CatFestPurchaseIndexIncrementEvent>(
        [&](IAnalytics& a, const Ravi::CatFestPurchaseIndexIncrementEvent& e) {
            a.CatFestPurchased(level, e.purchaseVal);
        });
    Each<Ravi::BurgerFestPurchaseIndexIncrementEvent>(
        [&](IAnalytics& a, const Ravi::BurgerFestPurchaseIndexIncrementEvent& e) {
            a.GiftFrenzyPurchased(level, e.purchaseVal);
        });
    // Order of the values after the level: rank, level index, result type, minutes since joining.
    // The level index is the event's own and separate from the save's level in front of it.
    Each<::GameEvents::TreasureClimb::TreasureClimbRaceEndedEvent>(
        [&](IAnalytics& a, const ::GameEvents::TreasureClimb::TreasureClimbRaceEndedEvent& e) {
            a.TreasureClimbRaceEnded(level, e.rank, e.levelIndex, e.resultType, e.minutesPassedAfterJoin);
        });
    // The lifetime value as it stands at each call.
    Each<LtvUpdateEvent>(
        [&](IAnalytics& a, const auto&) { a.LtvUpdate(level, LtvData::GetLTV(), *_dataManager); });
    // Two namespaces with the same inner name are in use: the time-ended and joined events belong
    // to Ravi::GameEvents, the reward event between them to the global GameEvents. The prefix
    // cannot be dropped or unified without naming another type.
    Each<Ravi::GameEvents::DynamicEvent::DynamicEventTimeEndedEvent>(
        [&](IAnalytics& a, const Ravi::GameEvents::DynamicEvent::DynamicEventTimeEndedEvent& e) {
            a.DynamicEventTimeEnded(level, e.currentStep);
        });
    Each<::GameEvents::DynamicEvent::DynamicEventRewardEarnedEvent>(
        [&](IAnalytics& a, const ::GameEvents::DynamicEvent::DynamicEventRewardEarnedEvent& e) {
            a.DynamicEventRewardEarned(level, e.rewardStep);
        });
    Each<Ravi::GameEvents::DynamicEvent::DynamicEventJoinedEvent>(
        [&](IAnalytics& a, const auto&) { a.DynamicEventJoined(level); });
    Each<Ravi::PlayerAvatarChangeEvent>([&](IAnalytics& a, const Ravi::PlayerAvatarChangeEvent& e) {
        a.ProfilePictureChanged(level, e.avatarID);
    });
    // The current win count goes before the maximum, and the number of levels played comes last.
    // The joined event is handled after the ended one, so if both fall in one frame, the end is
    // reported first.
    Each<Ravi::BalloonRaceEndedEvent>([&](IAnalytics& a, const Ravi::BalloonRaceEndedEvent& e) {
        a.BalloonRaceEnded(level, e.didWin, e.currentWinCount, e.maxWinCount, e.playedLevelCount);
    });
    Each<Ravi::BalloonRaceJoinedEvent>([&](IAnalytics& a, const auto&) { a.BalloonRaceJoined(level); });
}

} // namespace Game::ManagerSystem

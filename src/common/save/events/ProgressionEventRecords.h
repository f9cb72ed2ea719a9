#pragma once
#include "common/json/JsonFields.h"

#include <string>
#include <vector>

// Save records of the progression events and offers. Start times are date texts.
namespace Ravi {

struct BattlePassData {
    bool isStarted = false;
    std::string startTime;
    bool shownBattlePassInfo = false; // also stops the automatic menu opening at home
    int collectedCoinsAfterFinishingBattlePass = 0;
    int lastUnlockedBattlePassLevel = 1;              // steps 0 .. this - 1 are unlocked
    std::vector<int> collectedFreePassLevelIndexes;   // in collection order
    std::vector<int> collectedGoldenPassLevelIndexes; // in collection order
    int winCountAtCurrentBattlePassLevel = 0;
    bool hasGoldenPass = false;
    int lastAnimatedLevel = 1;
    bool collectedGoldCoinChest = false;
    bool spawnParticleWhenReturnedToHomeScreen = false;
    int collectableDisplayCount = 0;
    // The buy button of the end offer was tapped: the gold pass that arrives for this run pays
    // the whole gold track at once instead (kept in the save so a kill in between changes nothing).
    bool goldPassOfferPending = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("shownBattlePassInfo", s.shownBattlePassInfo);
        v("collectedCoinsAfterFinishingBattlePass", s.collectedCoinsAfterFinishingBattlePass);
        v("lastUnlockedBattlePassLevel", s.lastUnlockedBattlePassLevel);
        v("collectedFreePassLevelIndexes", s.collectedFreePassLevelIndexes);
        v("collectedGoldenPassLevelIndexes", s.collectedGoldenPassLevelIndexes);
        v("winCountAtCurrentBattlePassLevel", s.winCountAtCurrentBattlePassLevel);
        v("hasGoldenPass", s.hasGoldenPass);
        v("lastAnimatedLevel", s.lastAnimatedLevel);
        v("collectedGoldCoinChest", s.collectedGoldCoinChest);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
        v("collectableDisplayCount", s.collectableDisplayCount);
        v("goldPassOfferPending", s.goldPassOfferPending);
    }
    bool operator==(const BattlePassData&) const = default;

    // A gold pass may be offered: the run has started and the pass is not owned.
    bool CanOffer() const { return isStarted && !hasGoldenPass; }
    // Cells of unlocked steps not yet collected: the free track's, and the gold track's with the pass.
    int GetCollectableCount() const {
        const auto left = [this](const std::vector<int>& collected) {
            const int n = lastUnlockedBattlePassLevel - static_cast<int>(collected.size());
            return n > 0 ? n : 0;
        };
        return left(collectedFreePassLevelIndexes) +
               (hasGoldenPass ? left(collectedGoldenPassLevelIndexes) : 0);
    }
    bool BattlePassHasUncollectedRewards() const {
        const auto l = static_cast<std::size_t>(lastUnlockedBattlePassLevel);
        return collectedFreePassLevelIndexes.size() < l ||
               (hasGoldenPass && collectedGoldenPassLevelIndexes.size() < l);
    }
};

// The purchase ladder with its chest track; Cat Fest and Burger Fest keep the same record.
struct FestEventData {
    bool isStarted = false;
    std::string startTime;
    int purchaseIndex = 0;   // rungs taken: the index of the next rung
    int chestIndex = 0;      // chests completed: the index of the chest being filled
    int chestLocalIndex = 0; // rungs taken towards that chest
    bool popupOpened = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("purchaseIndex", s.purchaseIndex);
        v("chestIndex", s.chestIndex);
        v("chestLocalIndex", s.chestLocalIndex);
        v("popupOpened", s.popupOpened);
    }
    bool operator==(const FestEventData&) const = default;
};
struct BurgerFestEventData : FestEventData {
    bool operator==(const BurgerFestEventData&) const = default;
};
struct CatFestEventData : FestEventData {
    bool operator==(const CatFestEventData&) const = default;
};

struct ChoseOneOfferData {
    bool isStarted = false;
    std::string startTime;
    bool popupOpened = false;
    bool isPurchased = false; // outlives a clear

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("popupOpened", s.popupOpened);
        v("isPurchased", s.isPurchased);
    }
    bool operator==(const ChoseOneOfferData&) const = default;
};

struct CityOfferData {
    bool isStarted = false;
    std::string startTime;
    std::vector<int> purchasedList; // purchases per offer index; outlives a clear

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("purchasedList", s.purchasedList);
    }
    bool operator==(const CityOfferData&) const = default;
};

struct DynamicEventData {
    bool gotAllRewards = false;
    bool isStarted = false;
    std::string startTime; // join time
    int screwCount = 0;
    int newScrewCount = 0;            // not yet shown arriving on the home screen
    int lastUnlockedRewardIndex = -1; // the next step is this + 1
    bool didShowReadyPopup = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("gotAllRewards", s.gotAllRewards);
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("screwCount", s.screwCount);
        v("newScrewCount", s.newScrewCount);
        v("lastUnlockedRewardIndex", s.lastUnlockedRewardIndex);
        v("didShowReadyPopup", s.didShowReadyPopup);
    }
    bool operator==(const DynamicEventData&) const = default;
};

struct SpinEventData {
    bool isStarted = false;
    std::string startTime;
    int spinCount = 0;
    bool popupOpened = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("spinCount", s.spinCount);
        v("popupOpened", s.popupOpened);
    }
    bool operator==(const SpinEventData&) const = default;
};

struct VideoMeterEventData {
    bool isStarted = false;
    std::string startTime;
    int videoMeterRewardCount = 0;      // stops granted: the index of the next stop
    int videoMeterLocalRewardCount = 0; // ads watched toward the next stop
    int videoMeterWatchedAdsCount = 0;
    bool popupOpened = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("videoMeterRewardCount", s.videoMeterRewardCount);
        v("videoMeterLocalRewardCount", s.videoMeterLocalRewardCount);
        v("videoMeterWatchedAdsCount", s.videoMeterWatchedAdsCount);
        v("popupOpened", s.popupOpened);
    }
    bool operator==(const VideoMeterEventData&) const = default;
};

struct WinStreakData {
    int failCountInCurrentLadder = 0;
    int winStreakRealLadderIndex = 0; // ladders completed; never clamped
    bool didShowInitialAnim = false;
    bool isStarted = false;
    std::string startTime;
    std::vector<int> unlockedLevels; // reward levels of the current ladder, in unlock order
    int winCount = 0;
    int lastDisplayedWinCount = 0;
    int winStreakIndex = 0;
    int failedWinCount = 0;
    bool showFailFall = false;
    bool spawnParticleWhenReturnedToHomeScreen = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("failCountInCurrentLadder", s.failCountInCurrentLadder);
        v("winStreakRealLadderIndex", s.winStreakRealLadderIndex);
        v("didShowInitialAnim", s.didShowInitialAnim);
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("unlockedLevels", s.unlockedLevels);
        v("winCount", s.winCount);
        v("lastDisplayedWinCount", s.lastDisplayedWinCount);
        v("winStreakIndex", s.winStreakIndex);
        v("failedWinCount", s.failedWinCount);
        v("showFailFall", s.showFailFall);
        v("spawnParticleWhenReturnedToHomeScreen", s.spawnParticleWhenReturnedToHomeScreen);
    }
    bool operator==(const WinStreakData&) const = default;
};

// The smallest live event, for trying the event framework.
struct TestEventData {
    bool isStarted = false;
    std::string startTime;
    std::vector<int> a{1, 2, 3};

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isStarted", s.isStarted);
        v("startTime", s.startTime);
        v("a", s.a);
    }
    bool operator==(const TestEventData&) const = default;
};

} // namespace Ravi

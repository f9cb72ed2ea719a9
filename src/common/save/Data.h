#pragma once
#include "common/items/ItemType.h"
#include "common/json/JsonFields.h"
#include "common/save/EventRecords.h"
#include "common/save/SaveEnums.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ravi {

// Power-up stock: amountList[i] is the stock of the power-up typeList[i].
struct PowerUpData {
    std::vector<int> typeList; // ItemType values, in first-stock order
    std::vector<int> amountList;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("typeList", s.typeList);
        v("amountList", s.amountList);
    }
    bool operator==(const PowerUpData&) const = default;
};

struct IapPurchaseData {
    int lastPurchaseLevel = 0;
    std::string lastPurchaseDate; // date text
    int purchaseCount = 0;
    float purchaseAmount = 0.0f; // sum of the reference US-dollar prices bought

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("lastPurchaseLevel", s.lastPurchaseLevel);
        v("lastPurchaseDate", s.lastPurchaseDate);
        v("purchaseCount", s.purchaseCount);
        v("purchaseAmount", s.purchaseAmount);
    }
    bool operator==(const IapPurchaseData&) const = default;
};

// A purchase the store delivered, written here before it is granted: the fulfilment grants each
// transaction once (granted), and only then lets the store finish it.
struct StorePurchaseRecord {
    std::string transactionID;
    int productId = -1; // store product value
    bool isBuy = false; // bought in the run that delivered it (a restore or re-delivery is not)
    std::string currency;
    float amount = 0; // the store's price in that currency
    bool granted = false;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("transactionID", s.transactionID);
        v("productId", s.productId);
        v("isBuy", s.isBuy);
        v("currency", s.currency);
        v("amount", s.amount);
        v("granted", s.granted);
    }
    bool operator==(const StorePurchaseRecord&) const = default;
};

// One item of a pending reward.
struct PendingItem {
    ItemType type = ItemType::Coin;
    int amount = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("amount", s.amount);
    }
    bool operator==(const PendingItem&) const = default;
};

// The rewards of one popup (one bought bundle, one chest...) that were shown but not yet claimed:
// its claim grants exactly these, and a start of the game grants what is left from an earlier run.
struct PendingReward {
    std::string id; // the store transaction id of a bought bundle, else "reward-<n>"
    std::vector<PendingItem> items;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("id", s.id);
        v("items", s.items);
    }
    bool operator==(const PendingReward&) const = default;
};

// City meta progress.
struct MetaData {
    int currentCityIndex = 0;
    int currentBuildableIndex = 0;
    int amountLeftForCurrentBuildableFinish = 0;
    int amountSpentForCurrentBuildable = 0;
    int totalSpentAmount = 0;
    bool cityRewardAvailable = false;
    int cityRewardIndex = 0; // -1 once a city reward was reset
    // The last city whose reward popup was asked for: tells a restored full city whose reward was
    // paid from one whose last buildable filled just before the app closed.
    int cityRewardGivenIndex = -1;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("currentCityIndex", s.currentCityIndex);
        v("currentBuildableIndex", s.currentBuildableIndex);
        v("amountLeftForCurrentBuildableFinish", s.amountLeftForCurrentBuildableFinish);
        v("amountSpentForCurrentBuildable", s.amountSpentForCurrentBuildable);
        v("totalSpentAmount", s.totalSpentAmount);
        v("cityRewardAvailable", s.cityRewardAvailable);
        v("cityRewardIndex", s.cityRewardIndex);
        v("cityRewardGivenIndex", s.cityRewardGivenIndex);
    }
    bool operator==(const MetaData&) const = default;
};

struct PlayerData {
    int avatarID = 0; // index into the avatar list
    std::string name;
    bool initialized = false;
    bool openedPopup = false; // the profile popup's first-time tutorial was shown

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("avatarID", s.avatarID);
        v("name", s.name);
        v("initialized", s.initialized);
        v("openedPopup", s.openedPopup);
    }
    bool operator==(const PlayerData&) const = default;
};

struct SessionData {
    std::string lastSessionTime; // date text of the last focus loss

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("lastSessionTime", s.lastSessionTime);
    }
    bool operator==(const SessionData&) const = default;
};

// The one persisted record of the game, stored whole as one JSON text. Field order is
// the stored key order. Date fields hold their stored texts: "date text" is
// MM/dd/yyyy HH:mm:ss, "binary date text" the decimal of a signed 64-bit binary date.
struct Data {
    BalloonRaceData balloonRaceData;
    BattlePassData battlePassData;
    BullseyeData bullseyeData;
    Ravi::BurgerFestEventData BurgerFestEventData;
    Ravi::CatFestEventData CatFestEventData;
    ChoseOneOfferData choseOneOfferData;
    CityOfferData cityOfferData;
    DynamicEventData dynamicEventData;
    LeaguesData leaguesData;
    SpinEventData spinEventData;
    TestEventData testEventData;
    TreasureClimbData treasureClimbData;
    TugOfWarData tugOfWarData;
    VideoMeterEventData videoMeterEventData;
    WinStreakData winStreakData;
    int level = 1;
    int money = 0;
    int moneySpentCurrentlevel = 0;
    bool hapticActive = true;
    bool soundActive = true;
    int tryCountForActiveLevel = 0;
    bool initMoneyReceived = false;
    bool removeAds = false;
    int currentHealth = -999;           // not yet set: the first scene start puts the initial lives here
    std::string lastHealthRewardedDate; // binary date text
    bool showRateUsActive = true;
    bool healthUsed = false;
    std::string infiniteHealthFinishDate; // binary date text
    bool failOfferLock = false;
    bool hardLevelOfferLock = false;
    PowerUpData powerUpData;
    std::vector<ItemType> unlockedPowerUps;
    std::vector<int> purchasedPermanentIdList; // store product ids
    bool newFeatureUnlocked = false;
    GameFeatureType unlockedType = GameFeatureType::Tie;
    int lastFeatureUnlockedLevel = 0;
    // Pending grants per item kind, as saves written before pendingRewards kept them: only read,
    // granted (and zeroed) at the next start.
    std::array<int, 10> tempItemData{};
    std::vector<PendingReward> pendingRewards;
    int pendingRewardSerial = 0; // the last "reward-<n>" given out
    int metaScrewAmount = 0;
    bool timeZoneMigrated = false;
    bool coinRewardParticleWaiting = false;
    int waitingCoinRewardAmount = 0;
    std::string installDateTime; // date text
    bool setInstallDateTime = false;
    IapPurchaseData iapPurchaseData;
    std::vector<StorePurchaseRecord> storePurchases;
    bool lastPlayedLevelSet = false;
    int lastPlayedLevelCount = 0;
    int lastLtvIndex = 0;
    bool lastLevelGiveUp = false;
    std::vector<int> intervalLtvIndexList;
    GameModeTypes lastLevelGameModeType = GameModeTypes::Normal;
    MetaData metaData;
    PlayerData playerData;
    SessionData sessionData;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("balloonRaceData", s.balloonRaceData);
        v("battlePassData", s.battlePassData);
        v("bullseyeData", s.bullseyeData);
        v("BurgerFestEventData", s.BurgerFestEventData);
        v("CatFestEventData", s.CatFestEventData);
        v("choseOneOfferData", s.choseOneOfferData);
        v("cityOfferData", s.cityOfferData);
        v("dynamicEventData", s.dynamicEventData);
        v("leaguesData", s.leaguesData);
        v("spinEventData", s.spinEventData);
        v("testEventData", s.testEventData);
        v("treasureClimbData", s.treasureClimbData);
        v("tugOfWarData", s.tugOfWarData);
        v("videoMeterEventData", s.videoMeterEventData);
        v("winStreakData", s.winStreakData);
        v("level", s.level);
        v("money", s.money);
        v("moneySpentCurrentlevel", s.moneySpentCurrentlevel);
        v("hapticActive", s.hapticActive);
        v("soundActive", s.soundActive);
        v("tryCountForActiveLevel", s.tryCountForActiveLevel);
        v("initMoneyReceived", s.initMoneyReceived);
        v("removeAds", s.removeAds);
        v("currentHealth", s.currentHealth);
        v("lastHealthRewardedDate", s.lastHealthRewardedDate);
        v("showRateUsActive", s.showRateUsActive);
        v("healthUsed", s.healthUsed);
        v("infiniteHealthFinishDate", s.infiniteHealthFinishDate);
        v("failOfferLock", s.failOfferLock);
        v("hardLevelOfferLock", s.hardLevelOfferLock);
        v("powerUpData", s.powerUpData);
        v("unlockedPowerUps", s.unlockedPowerUps);
        v("purchasedPermanentIdList", s.purchasedPermanentIdList);
        v("newFeatureUnlocked", s.newFeatureUnlocked);
        v("unlockedType", s.unlockedType);
        v("lastFeatureUnlockedLevel", s.lastFeatureUnlockedLevel);
        v("tempItemData", s.tempItemData);
        v("pendingRewards", s.pendingRewards);
        v("pendingRewardSerial", s.pendingRewardSerial);
        v("metaScrewAmount", s.metaScrewAmount);
        v("timeZoneMigrated", s.timeZoneMigrated);
        v("coinRewardParticleWaiting", s.coinRewardParticleWaiting);
        v("waitingCoinRewardAmount", s.waitingCoinRewardAmount);
        v("installDateTime", s.installDateTime);
        v("setInstallDateTime", s.setInstallDateTime);
        v("iapPurchaseData", s.iapPurchaseData);
        v("storePurchases", s.storePurchases);
        v("lastPlayedLevelSet", s.lastPlayedLevelSet);
        v("lastPlayedLevelCount", s.lastPlayedLevelCount);
        v("lastLtvIndex", s.lastLtvIndex);
        v("lastLevelGiveUp", s.lastLevelGiveUp);
        v("intervalLtvIndexList", s.intervalLtvIndexList);
        v("lastLevelGameModeType", s.lastLevelGameModeType);
        v("metaData", s.metaData);
        v("playerData", s.playerData);
        v("sessionData", s.sessionData);
    }
    bool operator==(const Data&) const = default;
};

// The stored text of a save: one compact JSON object.
std::string SaveToJson(const Data& data);

// The game writes saves of a few KiB; a text past this is refused unread as unreadable.
inline constexpr std::size_t kMaxSaveTextBytes = 4 * 1024 * 1024;

struct SaveParseResult {
    std::optional<Data> data; // no record when the text is not a JSON object
    std::string error;        // why, when there is no record
    // The fields read as their defaults (a value of the wrong kind) or brought back into
    // range, by path ("level", "metaData.currentCityIndex"): the stored text holds progress
    // that this record does not.
    std::vector<std::string> mended;
};

// Reads a save text field by field over a new Data, mending what it can: fields of the
// wrong kind keep their defaults, short lists are padded, null records are replaced, and
// numbers outside the range the record itself gives them are set to its nearest end (with
// a log line each). A text over kMaxSaveTextBytes gives no record.
SaveParseResult ParseSave(std::string_view text);

} // namespace Ravi

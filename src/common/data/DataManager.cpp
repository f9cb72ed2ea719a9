#include "common/data/DataManager.h"

#include "common/data/DataEvents.h"
#include "common/items/DurationText.h"
#include "common/profile/ProfileDatabases.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Ravi {
namespace {

// Counters saturate instead of overflowing: a save is untrusted input and may hold any value.
int Clamped(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int AddClamped(int a, int b) {
    return Clamped(static_cast<std::int64_t>(a) + b);
}

// Events are dropped (with a line) rather than thrown at a world that has gone away.
template <class E> void Send(ecs::World* world, const E& e) {
    if (world && !world->disposed()) {
        try {
            Ecs::SendEvent(*world, e);
            return;
        } catch (const std::out_of_range&) {
        }
    }
    engine::Log::Warning(std::string("DataManager: no live world with an event hub; ") +
                         ecs::TypeName(typeid(E)) + " dropped");
}

template <class E> void SendDefault(const E& e) {
    Send(ecs::World::Default(), e);
}

std::optional<DateTime> ParseBinaryDate(std::string_view text) {
    std::int64_t raw = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DateTime::FromBinary(raw);
}

std::string BinaryDateText(DateTime t) {
    return std::to_string(t.ToBinary());
}

bool IsPowerUp(ItemType type) {
    return type == ItemType::BonusSlot || type == ItemType::Hammer || type == ItemType::BonusModule;
}

// The player's row of a leaderboard; the callers guarantee it, so without one the score is
// dropped with a line.
template <class Board> bool SetPlayerScore(Board& board, int score, std::string_view record) {
    auto* row = FindUser(board.userScores, kPlayerUserId);
    if (!row) {
        engine::Log::Error("DataManager: " + std::string(record) + " has no player row; score not set");
        return false;
    }
    row->score = score;
    return true;
}

int Increment(int& counter) {
    counter = AddClamped(counter, 1);
    return counter;
}

// v in at least `width` digits, built by hand so no locale is involved.
std::string Digits(int v, std::size_t width) {
    std::string text = std::to_string(v);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// The game clock's UTC time as "20240501T220409Z": it sorts as it runs.
std::string UtcStamp() {
    const DateTime utc = RaviDateTime::Now() - RaviDateTime::Offset;
    return Digits(utc.Year(), 4) + Digits(utc.Month(), 2) + Digits(utc.Day(), 2) + "T" +
           Digits(utc.Hour(), 2) + Digits(utc.Minute(), 2) + Digits(utc.Second(), 2) + "Z";
}

// A kept save's place in time: its stamp, then its number within that second.
std::pair<std::string_view, int> KeptOrder(std::string_view key) {
    key.remove_prefix(std::min(key.size(), DataManager::CorruptKeyPrefix.size()));
    const std::size_t dot = key.find('.');
    int n = 1;
    if (dot != std::string_view::npos) std::from_chars(key.data() + dot + 1, key.data() + key.size(), n);
    return {key.substr(0, dot), n};
}

// Keeps an unreadable save text under a key of its own and drops the oldest beyond the
// limit; the key it is kept under, empty when the store refused it.
std::string KeepAside(engine::PreferenceStore& store, const std::string& text) {
    std::vector<std::string> kept = DataManager::CorruptSaveKeys();
    // Every scene reloads the save: the same unreadable text is kept once.
    for (const std::string& key : kept)
        if (store.Find(key) == text) return key;
    const std::string base = std::string(DataManager::CorruptKeyPrefix) + UtcStamp();
    std::string key = base;
    for (int n = 2; store.HasKey(key); ++n)
        key = base + "." + std::to_string(n);
    if (!store.SetString(key, text)) return {};
    // The new one stays even when the clock ran back behind an older one.
    for (std::size_t i = 0; kept.size() - i + 1 > DataManager::KeptCorruptSaves; ++i)
        if (!store.DeleteKey(kept[i]))
            engine::Log::Error("DataManager: could not drop the old save " + kept[i]);
    return key;
}

} // namespace

DataManager::DataManager(ecs::World& world, bool tempWrite) : world_(&world) {
    Load();
    if (tempWrite) TempToItem();
}

// ---- persistence ------------------------------------------------------------------------------

bool DataManager::Save() {
    if (world_->disposed()) {
        engine::Log::Warning("DataManager: world \"" + world_->name() + "\" is disposed; save not written");
        return false;
    }
    // One flag for the process: the record the store refused lives on in the store (every scene
    // reads it back) and goes out whole with the next save that gets through, or at exit.
    static bool failing = false;
    if (engine::CurrentPreferenceStore().SetString(Key, SaveToJson(GameData))) {
        if (failing) engine::Log::Report("DataManager: the save is written again; no progress was lost");
        failing = false;
        return true;
    }
    // Every change saves: a store that keeps refusing is worth one line, not one per change.
    if (failing)
        engine::Log::Error("DataManager: the save could not be written again");
    else
        engine::Log::Report("DataManager: the save is failing (--log tells why); the game goes on, keeps "
                            "the progress and writes it at every save and at exit until it gets through");
    failing = true;
    return false;
}

void DataManager::Load() {
    auto& store = engine::CurrentPreferenceStore();
    const std::string text = store.GetString(Key);
    std::optional<Data> loaded;
    if (!text.empty()) {
        auto parsed = ParseSave(text);
        if (parsed.data && !parsed.mended.empty()) {
            // The stored text holds what the record lost; it is kept before the first write.
            std::string fields;
            for (const std::string& path : parsed.mended)
                fields += (fields.empty() ? "" : ", ") + path;
            const std::string kept = KeepAside(store, text);
            engine::Log::Report(
                "DataManager: the save's " + fields +
                " held a value of the wrong kind or out of range and now reads as the "
                "default or the nearest value in range; " +
                (kept.empty() ? "the save could not be kept aside" : "the save is kept under " + kept));
            loaded = std::move(parsed.data);
        } else if (parsed.data) {
            loaded = std::move(parsed.data);
        } else {
            // Kept aside so the progress can still be recovered by hand; "Save" itself stays
            // untouched until this scene's first save. The parser's words may quote the text,
            // so they go to the log only.
            engine::Log::Error("DataManager: save unreadable: " + parsed.error);
            const std::string kept = KeepAside(store, text);
            engine::Log::Report("DataManager: the save is unreadable; " +
                                (kept.empty() ? "it could not be kept aside" : "kept it under " + kept) +
                                " and started from a new record (--log tells why)");
        }
    }

    if (loaded) {
        GameData = std::move(*loaded);
        TimeZoneMigration();
    } else {
        GameData = Data{};
        GameData.timeZoneMigrated = true;
        GameData.installDateTime = RaviDateTime::Now().ToInvariantString();
        GameData.setInstallDateTime = true;
    }

    if (!GameData.setInstallDateTime) {
        GameData.installDateTime = (RaviDateTime::Now() - TimeSpan::FromDays(5)).ToInvariantString();
        GameData.setInstallDateTime = true;
    }

    // Amounts past the end of typeList belong to no power-up; a type listed later would
    // inherit one of them.
    auto& power = GameData.powerUpData;
    if (power.amountList.size() > power.typeList.size()) {
        engine::Log::Warning(
            "DataManager: powerUpData.amountList longer than typeList; extra amounts dropped");
        power.amountList.resize(power.typeList.size());
    }
    for (int& pending : GameData.tempItemData) {
        if (pending < 0) {
            engine::Log::Warning("DataManager: negative pending grant in tempItemData; set to 0");
            pending = 0;
        }
    }
}

std::vector<std::string> DataManager::CorruptSaveKeys() {
    std::vector<std::string> keys = engine::CurrentPreferenceStore().KeysWithPrefix(CorruptKeyPrefix);
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return KeptOrder(a) < KeptOrder(b); });
    return keys;
}

int DataManager::GetLevelFromJsonImmediate() {
    const std::string text = engine::CurrentPreferenceStore().GetString(Key);
    if (text.empty()) return 0;
    auto parsed = ParseSave(text);
    if (!parsed.data) {
        engine::Log::Error("DataManager: save unreadable (" + parsed.error + "); level 0");
        return 0;
    }
    return parsed.data->level;
}

// Old saves kept the two binary dates in device local time; the game clock runs at UTC-5.
void DataManager::TimeZoneMigration() {
    if (GameData.timeZoneMigrated) return;
    GameData.timeZoneMigrated = true;
    const DateTime utcNow = DateTime::UtcNow();
    const TimeSpan shift = -DeviceZoneOffset(utcNow.Ticks()) + RaviDateTime::Offset;
    for (std::string* field : {&GameData.lastHealthRewardedDate, &GameData.infiniteHealthFinishDate}) {
        if (field->empty()) continue;
        if (const auto t = ParseBinaryDate(*field))
            *field = BinaryDateText(*t + shift);
        else
            engine::Log::Warning("DataManager: stored date \"" + *field + "\" unreadable; not migrated");
    }
    Save();
}

// ---- level and items --------------------------------------------------------------------------

void DataManager::LevelUp() {
    GameData.level = AddClamped(GameData.level, 1);
    Save();
}

void DataManager::AddItem(ItemType type, int amount, const std::string& message, bool claimsPending) {
    switch (type) {
    case ItemType::BonusSlot:
    case ItemType::Hammer:
    case ItemType::BonusModule:
        AddPowerUp(type, amount);
        break;
    case ItemType::InfiniteHealth: {
        // Time bought while infinite lives run goes after their end; after they ended it starts now.
        DateTime end = InfiniteLifeFinishTime();
        const DateTime now = RaviDateTime::Now();
        if (end < now) end = now;
        GameData.infiniteHealthFinishDate = BinaryDateText(end + TimeSpan::FromMinutes(amount));
        break;
    }
    case ItemType::NoAds:
        GameData.removeAds = true;
        break;
    case ItemType::Coin:
        EarnMoney(amount, message);
        break;
    case ItemType::Health:
        GameData.currentHealth = std::max(0, AddClamped(GameData.currentHealth, amount));
        break;
    default:
        engine::Log::Warning("DataManager: AddItem of unknown item type " +
                             std::to_string(static_cast<int>(type)));
        break;
    }
    if (amount > 0 && claimsPending) AddItemTemp(type, -amount);
    Save();
    SendDefault(ItemAddedEvent{{}, type, amount});
}

void DataManager::AddItemTemp(ItemType type, int amount) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(GameData.tempItemData.size())) {
        engine::Log::Error("DataManager: AddItemTemp of item type " + std::to_string(index) +
                           " out of range");
        return;
    }
    int& pending = GameData.tempItemData[index];
    pending = std::max(0, AddClamped(pending, amount));
    Save();
}

void DataManager::TempToItem() {
    for (std::size_t i = 0; i < GameData.tempItemData.size(); ++i) {
        const int n = GameData.tempItemData[i];
        if (n > 0) AddItem(static_cast<ItemType>(i), n, "", true);
    }
}

void DataManager::EarnMoney(int amount, const std::string& source) {
    GameData.money = AddClamped(GameData.money, amount);
    if (amount < 0) GameData.moneySpentCurrentlevel = AddClamped(GameData.moneySpentCurrentlevel, amount);
    Save();
    Send(world_, MoneyUpdateEvent{{}, GameData.money, amount, source});
}

void DataManager::GetItemAmount(ItemType type, int& intFormat, std::string& stringFormat) {
    switch (type) {
    case ItemType::BonusSlot:
    case ItemType::Hammer:
    case ItemType::BonusModule:
        intFormat = GetPowerUpAmount(type);
        break;
    case ItemType::Coin:
        intFormat = GameData.money;
        break;
    case ItemType::Health:
        intFormat = GameData.currentHealth;
        break;
    case ItemType::InfiniteHealth: {
        const TimeSpan left = InfiniteHealthDuration();
        intFormat = Clamped(left.Ticks() / TimeSpan::TicksPerSecond);
        DurationTextBuffer buffer;
        stringFormat.assign(DurationText(left, buffer));
        return;
    }
    default:
        intFormat = 0;
        stringFormat.clear();
        return;
    }
    stringFormat = std::to_string(intFormat);
}

// ---- power-ups --------------------------------------------------------------------------------

int DataManager::GetPowerUpAmount(ItemType type) const {
    const auto& p = GameData.powerUpData;
    const auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    if (it == p.typeList.end()) return 0;
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    return i < p.amountList.size() ? p.amountList[i] : 0;
}

void DataManager::AddPowerUp(ItemType type, int amount) {
    if (!IsPowerUp(type)) engine::Log::Warning("DataManager: AddPowerUp of a type that is no power-up");
    auto& p = GameData.powerUpData;
    auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    if (it == p.typeList.end()) it = p.typeList.insert(p.typeList.end(), static_cast<int>(type));
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    if (p.amountList.size() <= i) p.amountList.resize(i + 1, 0);
    p.amountList[i] = AddClamped(p.amountList[i], amount);
    Save();
}

void DataManager::RemovePowerUp(ItemType type, int amount) {
    auto& p = GameData.powerUpData;
    const auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    if (it == p.typeList.end()) return;
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    if (p.amountList.size() <= i) p.amountList.resize(i + 1, 0);
    p.amountList[i] = Clamped(static_cast<std::int64_t>(p.amountList[i]) - amount);
    Save();
}

// ---- lives ------------------------------------------------------------------------------------

void DataManager::SetHealthUsed() {
    GameData.healthUsed = true;
    Save();
}

void DataManager::ResetHealthUsed() {
    GameData.healthUsed = false;
    Save();
}

DateTime DataManager::DateOrNow(std::string& field, std::string_view name) {
    if (!field.empty()) {
        if (const auto t = ParseBinaryDate(field)) return *t;
        engine::Log::Warning("DataManager: " + std::string(name) + " \"" + field +
                             "\" unreadable; set to now");
    }
    const DateTime now = RaviDateTime::Now();
    field = BinaryDateText(now);
    Save();
    return now;
}

DateTime DataManager::LastRewardTime() {
    return DateOrNow(GameData.lastHealthRewardedDate, "lastHealthRewardedDate");
}

DateTime DataManager::InfiniteLifeFinishTime() {
    return DateOrNow(GameData.infiniteHealthFinishDate, "infiniteHealthFinishDate");
}

TimeSpan DataManager::InfiniteHealthDuration() {
    return InfiniteLifeFinishTime() - RaviDateTime::Now();
}

// ---- level end, give-up, review, purchases, session -------------------------------------------

void DataManager::SetWaitingCoinRewardParticle(int amount) {
    GameData.coinRewardParticleWaiting = amount != 0;
    GameData.waitingCoinRewardAmount = amount;
    Save();
}

void DataManager::LastLevelGiveUp() {
    GameData.lastLevelGiveUp = true;
    Save();
}

void DataManager::LastLevelGiveUpReset() {
    GameData.lastLevelGiveUp = false;
    Save();
}

void DataManager::DeactivateRateUs() {
    GameData.showRateUsActive = false;
    Save();
}

void DataManager::IapPurchase(bool isBuy, float referencePrice) {
    if (!isBuy) return;
    auto& iap = GameData.iapPurchaseData;
    iap.lastPurchaseDate = RaviDateTime::Now().ToInvariantString();
    iap.lastPurchaseLevel = GameData.level;
    iap.purchaseCount = AddClamped(iap.purchaseCount, 1);
    iap.purchaseAmount += referencePrice;
    Save();
}

void DataManager::SetSessionTime() {
    GameData.sessionData.lastSessionTime = RaviDateTime::Now().ToInvariantString();
    Save();
}

DateTime DataManager::GetLastSessionTime() {
    if (const auto t = DateTime::ParseInvariant(GameData.sessionData.lastSessionTime)) return *t;
    SetSessionTime();
    return RaviDateTime::Now() - TimeSpan::FromDays(1);
}

// ---- city meta --------------------------------------------------------------------------------

void DataManager::AddValueToCurrentBuildable(int amount) {
    auto& m = GameData.metaData;
    m.amountSpentForCurrentBuildable = AddClamped(m.amountSpentForCurrentBuildable, amount);
    m.totalSpentAmount = AddClamped(m.totalSpentAmount, amount);
    Save();
}

void DataManager::AddMetaScrew(int amount) {
    GameData.metaScrewAmount = AddClamped(GameData.metaScrewAmount, amount);
    Save();
}

void DataManager::SetMetaValueLeft(int amount) {
    GameData.metaData.amountLeftForCurrentBuildableFinish = amount;
    Save();
}

void DataManager::IncreaseBuildableIndex() {
    auto& m = GameData.metaData;
    m.currentBuildableIndex = AddClamped(m.currentBuildableIndex, 1);
    m.amountSpentForCurrentBuildable = 0;
    Save();
}

void DataManager::RestoreMetaBuildable(int index, int spent) {
    auto& m = GameData.metaData;
    m.currentBuildableIndex = index;
    m.amountSpentForCurrentBuildable = spent;
    Save();
}

void DataManager::LevelUpCity() {
    auto& m = GameData.metaData;
    m.currentCityIndex = AddClamped(m.currentCityIndex, 1);
    m.currentBuildableIndex = 0;
    m.amountSpentForCurrentBuildable = 0;
    Save();
}

void DataManager::SetMetaCityReward() {
    GameData.metaData.cityRewardAvailable = true;
    GameData.metaData.cityRewardIndex = GameData.metaData.currentCityIndex;
    Save();
}

void DataManager::ResetMetaCityReward() {
    if (GameData.metaData.cityRewardAvailable)
        GameData.metaData.cityRewardGivenIndex = GameData.metaData.cityRewardIndex;
    GameData.metaData.cityRewardAvailable = false;
    GameData.metaData.cityRewardIndex = -1;
    Save();
}

// ---- profile ----------------------------------------------------------------------------------

void DataManager::PlayerNameChange(const std::string& name) {
    GameData.playerData.name = common::PlayerName::Clean(name);
    Save();
    Send(world_, PlayerDataUpdateEvent{{}, GameData.playerData});
}

void DataManager::PlayerAvatarChange(int avatarID) {
    GameData.playerData.avatarID = avatarID;
    Save();
    Send(world_, PlayerDataUpdateEvent{{}, GameData.playerData});
    Send(world_, PlayerAvatarChangeEvent{{}, avatarID});
}

// ---- live-event records -----------------------------------------------------------------------

void DataManager::ClearBalloonRaceDataAfterStepComplete() {
    auto& race = GameData.balloonRaceData;
    int winCount = 0;
    if (const auto* player = race.GetPlayerData())
        winCount = player->winCount;
    else
        engine::Log::Error("DataManager: balloon race has no player entry; counted as 0 wins");
    SendDefault(BalloonRaceEndedEvent{{}, winCount == 6, winCount, race.maxWinCount, race.playedLevelCount});
    race.isJoined = false;
    race.joinTime.clear();
    race.usersData.clear();
    race.didSpawnTooltip = false;
    race.didShowReadyPopup = false;
    race.playedLevelCount = 0;
    race.maxWinCount = 0;
    Save();
    SendDefault(UpdatePlayButtonEvent{{}, false});
}

void DataManager::ClearBalloonRaceData() {
    GameData.balloonRaceData = {};
    Save();
}

void DataManager::ClearBattlePassData() {
    GameData.battlePassData = {};
    GameData.battlePassData.shownBattlePassInfo = true;
    Save();
}

void DataManager::ClearBullseyeDataWithAnalytics(bool didJoin) {
    const auto& record = GameData.bullseyeData;
    if (didJoin)
        SendDefault(
            BullseyeEndedEvent{{}, record.hoursLeftWhenJoined, record.UserScore(), record.UserRank()});
    else
        SendDefault(BullseyeNotJoinedEvent{});
    ClearBullseyeData();
}

void DataManager::ClearBullseyeData() {
    GameData.bullseyeData = {};
    Save();
}

void DataManager::SetBullseyeScore(int score) {
    if (SetPlayerScore(GameData.bullseyeData, score, "bullseyeData")) Save();
}

int DataManager::GetBullseyeScore() const {
    return GameData.bullseyeData.UserScore();
}

void DataManager::BurgerFestPurchaseIndexIncrement() {
    const int index = Increment(GameData.BurgerFestEventData.purchaseIndex);
    SendDefault(BurgerFestPurchaseIndexIncrementEvent{{}, index});
    Save();
}

void DataManager::BurgerFestChestIndexIncrement() {
    Increment(GameData.BurgerFestEventData.chestIndex);
    Save();
}

void DataManager::GiftBurgerFestLocalIndexIncrement() {
    Increment(GameData.BurgerFestEventData.chestLocalIndex);
    Save();
}

void DataManager::ResetBurgerFestChestLocalIndex() {
    GameData.BurgerFestEventData.chestLocalIndex = 0;
    Save();
}

int DataManager::GetBurgerFestPurchaseIndex() const {
    return GameData.BurgerFestEventData.purchaseIndex;
}

int DataManager::GetBurgerFestChestIndex() const {
    return GameData.BurgerFestEventData.chestIndex;
}

int DataManager::GetBurgerFestChestLocalIndex() const {
    return GameData.BurgerFestEventData.chestLocalIndex;
}

void DataManager::ClearBurgerFestData() {
    GameData.BurgerFestEventData = {};
    Save();
}

void DataManager::CatFestPurchaseIndexIncrement() {
    const int index = Increment(GameData.CatFestEventData.purchaseIndex);
    SendDefault(CatFestPurchaseIndexIncrementEvent{{}, index});
    Save();
}

void DataManager::CatFestChestIndexIncrement() {
    Increment(GameData.CatFestEventData.chestIndex);
    Save();
}

void DataManager::CatFestChestLocalIndexIncrement() {
    Increment(GameData.CatFestEventData.chestLocalIndex);
    Save();
}

void DataManager::ResetCatFestChestLocalIndex() {
    GameData.CatFestEventData.chestLocalIndex = 0;
    Save();
}

int DataManager::GetCatFestPurchaseIndex() const {
    return GameData.CatFestEventData.purchaseIndex;
}

int DataManager::GetCatFestChestIndex() const {
    return GameData.CatFestEventData.chestIndex;
}

int DataManager::GetCatFestChestLocalIndex() const {
    return GameData.CatFestEventData.chestLocalIndex;
}

void DataManager::ClearCatFestData() {
    GameData.CatFestEventData = {};
    Save();
}

void DataManager::ChoseOneOfferDataClear() {
    ChoseOneOfferData fresh;
    fresh.isPurchased = GameData.choseOneOfferData.isPurchased;
    GameData.choseOneOfferData = fresh;
    Save();
}

void DataManager::CityOfferDataClear() {
    CityOfferData fresh;
    fresh.purchasedList = std::move(GameData.cityOfferData.purchasedList);
    GameData.cityOfferData = std::move(fresh);
    Save();
}

void DataManager::ClearDynamicEventData(bool sendAnalytics) {
    if (sendAnalytics)
        SendDefault(GameEvents::DynamicEvent::DynamicEventTimeEndedEvent{
            {}, AddClamped(GameData.dynamicEventData.lastUnlockedRewardIndex, 1)});
    GameData.dynamicEventData = {};
    Save();
}

void DataManager::GotAllRewards() {
    GameData.dynamicEventData.gotAllRewards = true;
    Save();
}

void DataManager::ClearLeaguesData() {
    LeaguesData fresh;
    fresh.userLeague = GameData.leaguesData.userLeague;
    GameData.leaguesData = std::move(fresh);
    Save();
}

void DataManager::SetLeagueScore(int score) {
    if (SetPlayerScore(GameData.leaguesData, score, "leaguesData")) Save();
}

int DataManager::GetLeagueScore() const {
    return GameData.leaguesData.UserScore();
}

void DataManager::SpinCountIncrement() {
    Increment(GameData.spinEventData.spinCount);
    Save();
}

void DataManager::SpinDataClear() {
    GameData.spinEventData = {};
    Save();
}

void DataManager::ClearTreasureClimbDataAfterStepComplete() {
    auto& climb = GameData.treasureClimbData;
    climb.isJoined = false;
    climb.joinTime.clear();
    climb.usersData.clear();
    climb.rewardWinnerIds.clear();
    Save();
}

void DataManager::ClearTreasureClimbData() {
    GameData.treasureClimbData = {};
    Save();
}

void DataManager::ClearTugOfWarData() {
    GameData.tugOfWarData = {};
    Save();
}

void DataManager::VideoMeterWatchedAdsCountIncrement() {
    Increment(GameData.videoMeterEventData.videoMeterWatchedAdsCount);
}

void DataManager::VideoMeterRewardCountIncrement() {
    Increment(GameData.videoMeterEventData.videoMeterRewardCount);
    Save();
}

void DataManager::VideoMeterLocalRewardCountIncrement() {
    Increment(GameData.videoMeterEventData.videoMeterLocalRewardCount);
    Save();
}

void DataManager::VideoMeterRewardCountClear() {
    GameData.videoMeterEventData.videoMeterLocalRewardCount = 0;
    Save();
}

void DataManager::VideoMeterDataClear() {
    GameData.videoMeterEventData = {};
    Save();
}

int DataManager::GetVideoMeterWatchedAdsCount() const {
    return GameData.videoMeterEventData.videoMeterWatchedAdsCount;
}

int DataManager::GetVideoMeterRewardCount() const {
    return GameData.videoMeterEventData.videoMeterRewardCount;
}

int DataManager::GetVideoMeterLocalRewardCount() const {
    return GameData.videoMeterEventData.videoMeterLocalRewardCount;
}

void DataManager::ClearWinStreakData() {
    GameData.winStreakData = {};
    Save();
}

} // namespace Ravi

#pragma once
#include "common/items/ItemType.h"
#include "common/save/Data.h"
#include "core/DateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Injection.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ravi {

// Owner of the live save record. Each scene builds one at its start (which reloads the save)
// and drops it with its world; it must not outlive that world object. Every operation that
// changes the record ends with Save unless its comment says otherwise.
class DataManager final : public Ecs::Injectable {
public:
    static constexpr std::string_view Key = "Save";
    // An unreadable save text is kept before the game starts over from a new record, under
    // this prefix and the game clock's UTC time, e.g. "Save.corrupt.20240501T220409Z" (then
    // ".2", ".3" ... within one second). The newest KeptCorruptSaves of them stay.
    static constexpr std::string_view CorruptKeyPrefix = "Save.corrupt.";
    static constexpr std::size_t KeptCorruptSaves = 5;
    // The keys of the kept unreadable saves, oldest first.
    static std::vector<std::string> CorruptSaveKeys();

    // Loads the save; with tempWrite, grants what reward popups left pending.
    DataManager(ecs::World& world, bool tempWrite);

    Data GameData;

    // Writes the whole record under Key; true when the store took it. Once the world is
    // disposed it writes nothing, so an old scene's copy can never overwrite newer progress.
    // A write the store refuses is reported (once until a save succeeds again, which is
    // reported too) and the game goes on: the store keeps the refused record for the next
    // scene's load and the next save (or the program's exit) writes it whole.
    bool Save();
    void Load();
    // The saved level for the start scene, before any DataManager exists: 0 without a
    // readable save. Neither migrates nor writes.
    static int GetLevelFromJsonImmediate();

    // --- level
    void LevelUp();

    // --- items: the one grant (amount > 0) and spend (amount < 0) entry. A grant lowers the
    // pending grant of its kind (never below 0) only when it is the claim of that pending
    // reward (claimsPending): a win or a purchase granted while a reward popup is open leaves
    // the popup's pending amount whole, so a restart before the claim still grants all of it.
    void AddItem(ItemType type, int amount, const std::string& message, bool claimsPending = false);
    // Pending grant of a reward that was shown but not yet claimed; floored at 0.
    void AddItemTemp(ItemType type, int amount);
    // Grants (and so claims) every pending reward.
    void TempToItem();
    // No floor: callers check the balance first.
    void EarnMoney(int amount, const std::string& source);
    void GetItemAmount(ItemType type, int& intFormat, std::string& stringFormat);

    // --- power-ups
    int GetPowerUpAmount(ItemType type) const;
    void AddPowerUp(ItemType type, int amount);
    // Nothing (and no save) for a type never stocked.
    void RemovePowerUp(ItemType type, int amount);

    // --- lives
    void SetHealthUsed();
    void ResetHealthUsed();
    // The two dates below are set to now (and saved) when empty or unreadable.
    DateTime LastRewardTime();
    DateTime InfiniteLifeFinishTime();
    // Negative once infinite lives are over.
    TimeSpan InfiniteHealthDuration();

    // --- level-end coins, give-up, review
    void SetWaitingCoinRewardParticle(int amount);
    void LastLevelGiveUp();
    void LastLevelGiveUpReset();
    void DeactivateRateUs();

    // --- purchases: the store layer passes whether the product was bought and its
    // reference US-dollar price.
    void IapPurchase(bool isBuy, float referencePrice);

    // --- session
    void SetSessionTime();
    // Now minus one day (and a fresh stored time) when the stored one cannot be read.
    DateTime GetLastSessionTime();

    // --- city meta
    void AddValueToCurrentBuildable(int amount);
    void AddMetaScrew(int amount);
    void SetMetaValueLeft(int amount);
    void IncreaseBuildableIndex();
    // Puts the current buildable back at index with spent screws in it (a restored save whose
    // index is past its city's buildables).
    void RestoreMetaBuildable(int index, int spent);
    void LevelUpCity();
    void SetMetaCityReward();
    // Also records the city whose reward this was as paid (metaData.cityRewardGivenIndex).
    void ResetMetaCityReward();

    // --- profile (events go to this manager's world)
    // The name is kept cleaned: control characters removed, cut to 20 characters.
    void PlayerNameChange(const std::string& name);
    void PlayerAvatarChange(int avatarID);

    // --- live-event records
    void ClearBalloonRaceDataAfterStepComplete();
    void ClearBalloonRaceData();
    void ClearBattlePassData();
    void ClearBullseyeDataWithAnalytics(bool didJoin);
    void ClearBullseyeData();
    void SetBullseyeScore(int score);
    int GetBullseyeScore() const; // -1 without the player's row
    void BurgerFestPurchaseIndexIncrement();
    void BurgerFestChestIndexIncrement();
    void GiftBurgerFestLocalIndexIncrement();
    void ResetBurgerFestChestLocalIndex();
    int GetBurgerFestPurchaseIndex() const;
    int GetBurgerFestChestIndex() const;
    int GetBurgerFestChestLocalIndex() const;
    void ClearBurgerFestData();
    void CatFestPurchaseIndexIncrement();
    void CatFestChestIndexIncrement();
    void CatFestChestLocalIndexIncrement();
    void ResetCatFestChestLocalIndex();
    int GetCatFestPurchaseIndex() const;
    int GetCatFestChestIndex() const;
    int GetCatFestChestLocalIndex() const;
    void ClearCatFestData();
    void ChoseOneOfferDataClear();
    void CityOfferDataClear();
    void ClearDynamicEventData(bool sendAnalytics);
    void GotAllRewards();
    void ClearLeaguesData();
    void SetLeagueScore(int score);
    int GetLeagueScore() const; // -1 without the player's row
    void SpinCountIncrement();
    void SpinDataClear();
    void ClearTreasureClimbDataAfterStepComplete();
    void ClearTreasureClimbData();
    void ClearTugOfWarData();
    // Does not save: the count reaches the device with the next save.
    void VideoMeterWatchedAdsCountIncrement();
    void VideoMeterRewardCountIncrement();
    void VideoMeterLocalRewardCountIncrement();
    void VideoMeterRewardCountClear();
    void VideoMeterDataClear();
    int GetVideoMeterWatchedAdsCount() const;
    int GetVideoMeterRewardCount() const;
    int GetVideoMeterLocalRewardCount() const;
    void ClearWinStreakData();

private:
    void TimeZoneMigration();
    // A stored binary date, set to now and saved when empty or unreadable.
    DateTime DateOrNow(std::string& field, std::string_view name);

    ecs::World* world_;
};

} // namespace Ravi

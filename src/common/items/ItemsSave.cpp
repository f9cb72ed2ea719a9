/*
 * Carries out changes to coins, items and pending rewards on the owner's GameData. Apply alters
 * only the record; a save follows, and events go out last, so they describe a change already
 * handed to Save. Popup rewards take a longer path: AddPending numbers and stores them, then
 * ClaimPending or TempToItem takes them off the list and passes them to GrantAll.
 */
#include "common/items/ItemsSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "common/items/DurationText.h"
#include "common/lives/LivesSave.h"
#include "common/powerups/PowerUpSave.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstddef>

namespace Ravi {

// The returned object only refers to this manager, so it must not outlive it.
ItemsSave DataManager::Items() {
    return ItemsSave(*this);
}

using SaveOps::AddClamped;

void ItemsSave::Apply(ItemType type, int amount) {
    Data& data = owner_.GameData;
    switch (type) {
    case ItemType::BonusSlot:
    case ItemType::Hammer:
    case ItemType::BonusModule:
        PowerUpSave::AddPowerUp(data.powerUpData, type, amount);
        break;
    case ItemType::InfiniteHealth: {
        // Time bought while infinite lives run goes after their end; after they ended it starts now.
        DateTime end = owner_.Lives().InfiniteLifeFinishTime();
        const DateTime now = RaviDateTime::Now();
        // With 10 minutes left, a grant of 30 ends 40 minutes from now; with the end already past,
        // it ends 30 minutes from now.
        if (end < now) end = now;
        data.infiniteHealthFinishDate = SaveOps::BinaryDateText(end + TimeSpan::FromMinutes(amount));
        break;
    }
    case ItemType::NoAds:
        data.removeAds = true;
        break;
    case ItemType::Coin:
        data.money = AddClamped(data.money, amount);
        if (amount < 0) data.moneySpentCurrentlevel = AddClamped(data.moneySpentCurrentlevel, amount);
        break;
    case ItemType::Health:
        // Losing 3 lives with 1 left stores 0.
        data.currentHealth = std::max(0, AddClamped(data.currentHealth, amount));
        break;
    default:
        engine::Log::Warning("DataManager: AddItem of unknown item type " +
                             std::to_string(static_cast<int>(type)));
        break;
    }
}

// A coin change sends two events, first the new balance and then the item change; other kinds send
// only the second.
void ItemsSave::Announce(ItemType type, int amount, const std::string& message) {
    if (type == ItemType::Coin)
        SaveOps::Send(owner_.OwnWorld(), MoneyUpdateEvent{{}, owner_.GameData.money, amount, message});
    SaveOps::SendDefault(ItemAddedEvent{{}, type, amount});
}

void ItemsSave::AddItem(ItemType type, int amount, const std::string& message) {
    Apply(type, amount);
    owner_.Save();
    Announce(type, amount, message);
}

// Works in two passes so that one save covers the whole batch. Coin events therefore carry the
// final balance: grants of 10 and 20 on top of 100 both announce 130.
void ItemsSave::GrantAll(const std::vector<PendingItem>& items, const std::string& message) {
    for (const PendingItem& item : items)
        if (item.amount > 0) Apply(item.type, item.amount);
    owner_.Save();
    for (const PendingItem& item : items)
        if (item.amount > 0) Announce(item.type, item.amount, message);
}

std::string ItemsSave::AddPending(const std::vector<PendingItem>& items) {
    PendingReward reward;
    for (const PendingItem& item : items)
        if (item.amount > 0) reward.items.push_back(item);
    if (reward.items.empty()) return {};
    Data& data = owner_.GameData;
    // The serial is saved with the reward, so numbering goes on across runs: after 4 comes
    // "reward-5".
    data.pendingRewardSerial = AddClamped(data.pendingRewardSerial, 1);
    reward.id = "reward-" + std::to_string(data.pendingRewardSerial);
    data.pendingRewards.push_back(reward);
    owner_.Save();
    return reward.id;
}

bool ItemsSave::ClaimPending(const std::string& id, const std::string& source) {
    auto& list = owner_.GameData.pendingRewards;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const PendingReward& r) { return r.id == id; });
    // AddPending returns an empty id when it recorded nothing, and claiming with that id ends
    // here.
    if (id.empty() || it == list.end()) {
        engine::Log::Warning("DataManager: the claimed reward '" + id +
                             "' is not pending (granted at a start already); nothing granted again");
        return false;
    }
    // The items are taken out before the record is erased, and the record is erased before
    // GrantAll saves. Grant and removal thus reach the same save, and a later start does not find
    // the reward again.
    const std::vector<PendingItem> items = std::move(it->items);
    list.erase(it);
    GrantAll(items, source);
    return true;
}

void ItemsSave::TempToItem() {
    Data& data = owner_.GameData;
    std::vector<PendingItem> items;
    for (std::size_t i = 0; i < data.tempItemData.size(); ++i)
        if (data.tempItemData[i] > 0) items.push_back({static_cast<ItemType>(i), data.tempItemData[i]});
    for (const PendingReward& reward : data.pendingRewards)
        items.insert(items.end(), reward.items.begin(), reward.items.end());
    // Records that hold no items still go on, so that they are cleared and the save is written.
    if (items.empty() && data.pendingRewards.empty()) return;
    data.tempItemData.fill(0);
    data.pendingRewards.clear();
    GrantAll(items, "");
}

// Differs from AddItem with Coin in sending no ItemAddedEvent, only the money update.
void ItemsSave::EarnMoney(int amount, const std::string& source) {
    Apply(ItemType::Coin, amount);
    owner_.Save();
    SaveOps::Send(owner_.OwnWorld(), MoneyUpdateEvent{{}, owner_.GameData.money, amount, source});
}

void ItemsSave::GetItemAmount(ItemType type, int& intFormat, std::string& stringFormat) {
    const Data& data = owner_.GameData;
    switch (type) {
    case ItemType::BonusSlot:
    case ItemType::Hammer:
    case ItemType::BonusModule:
        intFormat = owner_.PowerUps().GetPowerUpAmount(type);
        break;
    case ItemType::Coin:
        intFormat = data.money;
        break;
    case ItemType::Health:
        intFormat = data.currentHealth;
        break;
    case ItemType::InfiniteHealth: {
        const TimeSpan left = owner_.Lives().InfiniteHealthDuration();
        // Here number and text differ: 90 seconds left give 90 and "01:30". The early return keeps
        // the shared conversion at the end from overwriting the text.
        intFormat = SaveOps::Clamped(left.Ticks() / TimeSpan::TicksPerSecond);
        DurationTextBuffer buffer;
        stringFormat.assign(DurationText(left, buffer));
        return;
    }
    default:
        // NoAds lands here as well, having no amount to show.
        intFormat = 0;
        stringFormat.clear();
        return;
    }
    stringFormat = std::to_string(intFormat);
}

} // namespace Ravi

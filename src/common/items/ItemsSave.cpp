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

ItemsSave DataManager::Items() {
    return ItemsSave(*this);
}

using SaveOps::AddClamped;

void ItemsSave::AddItem(ItemType type, int amount, const std::string& message, bool claimsPending) {
    Data& data = owner_.GameData;
    switch (type) {
    case ItemType::BonusSlot:
    case ItemType::Hammer:
    case ItemType::BonusModule:
        owner_.PowerUps().AddPowerUp(type, amount);
        break;
    case ItemType::InfiniteHealth: {
        // Time bought while infinite lives run goes after their end; after they ended it starts now.
        DateTime end = owner_.Lives().InfiniteLifeFinishTime();
        const DateTime now = RaviDateTime::Now();
        if (end < now) end = now;
        data.infiniteHealthFinishDate = SaveOps::BinaryDateText(end + TimeSpan::FromMinutes(amount));
        break;
    }
    case ItemType::NoAds:
        data.removeAds = true;
        break;
    case ItemType::Coin:
        EarnMoney(amount, message);
        break;
    case ItemType::Health:
        data.currentHealth = std::max(0, AddClamped(data.currentHealth, amount));
        break;
    default:
        engine::Log::Warning("DataManager: AddItem of unknown item type " +
                             std::to_string(static_cast<int>(type)));
        break;
    }
    if (amount > 0 && claimsPending) AddItemTemp(type, -amount);
    owner_.Save();
    SaveOps::SendDefault(ItemAddedEvent{{}, type, amount});
}

void ItemsSave::AddItemTemp(ItemType type, int amount) {
    auto& pendingGrants = owner_.GameData.tempItemData;
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(pendingGrants.size())) {
        engine::Log::Error("DataManager: AddItemTemp of item type " + std::to_string(index) +
                           " out of range");
        return;
    }
    int& pending = pendingGrants[index];
    pending = std::max(0, AddClamped(pending, amount));
    owner_.Save();
}

void ItemsSave::TempToItem() {
    const auto& pendingGrants = owner_.GameData.tempItemData;
    for (std::size_t i = 0; i < pendingGrants.size(); ++i) {
        const int n = pendingGrants[i];
        if (n > 0) AddItem(static_cast<ItemType>(i), n, "", true);
    }
}

void ItemsSave::EarnMoney(int amount, const std::string& source) {
    Data& data = owner_.GameData;
    data.money = AddClamped(data.money, amount);
    if (amount < 0) data.moneySpentCurrentlevel = AddClamped(data.moneySpentCurrentlevel, amount);
    owner_.Save();
    SaveOps::Send(owner_.OwnWorld(), MoneyUpdateEvent{{}, data.money, amount, source});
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
        intFormat = SaveOps::Clamped(left.Ticks() / TimeSpan::TicksPerSecond);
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

} // namespace Ravi

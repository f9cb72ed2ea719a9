/*
 * Reads and changes the power-up stock kept in DataManager's GameData. The stock is two parallel
 * lists: a type's position in typeList is also the position of its amount in amountList, and an
 * amountList that is too short counts as zeros. Changes made through the member functions end in
 * owner_.Save(), while the static AddPowerUp leaves saving to its caller.
 */
#include "common/powerups/PowerUpSave.h"

#include "common/data/SaveOps.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Ravi {

PowerUpSave DataManager::PowerUps() {
    return PowerUpSave(*this);
}

namespace {

bool IsPowerUp(ItemType type) {
    return type == ItemType::BonusSlot || type == ItemType::Hammer || type == ItemType::BonusModule;
}

} // namespace

int PowerUpSave::GetPowerUpAmount(ItemType type) const {
    const auto& p = owner_.GameData.powerUpData;
    const auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    if (it == p.typeList.end()) return 0;
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    return i < p.amountList.size() ? p.amountList[i] : 0;
}

void PowerUpSave::AddPowerUp(ItemType type, int amount) {
    AddPowerUp(owner_.GameData.powerUpData, type, amount);
    owner_.Save();
}

void PowerUpSave::AddPowerUp(PowerUpData& p, ItemType type, int amount) {
    // The warning does not stop the call; the amount is still booked under that type.
    if (!IsPowerUp(type)) engine::Log::Warning("DataManager: AddPowerUp of a type that is no power-up");
    auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    // insert returns an iterator into the list as it is after growing, so the index taken below
    // holds for a new type too.
    if (it == p.typeList.end()) it = p.typeList.insert(p.typeList.end(), static_cast<int>(type));
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    if (p.amountList.size() <= i) p.amountList.resize(i + 1, 0);
    p.amountList[i] = SaveOps::AddClamped(p.amountList[i], amount);
}

void PowerUpSave::RemovePowerUp(ItemType type, int amount) {
    auto& p = owner_.GameData.powerUpData;
    const auto it = std::find(p.typeList.begin(), p.typeList.end(), static_cast<int>(type));
    if (it == p.typeList.end()) return;
    const auto i = static_cast<std::size_t>(it - p.typeList.begin());
    if (p.amountList.size() <= i) p.amountList.resize(i + 1, 0);
    // Widened to 64 bits before subtracting, so the difference cannot overflow on its way into
    // Clamped.
    p.amountList[i] = SaveOps::Clamped(static_cast<std::int64_t>(p.amountList[i]) - amount);
    owner_.Save();
}

} // namespace Ravi

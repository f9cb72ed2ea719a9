#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemType.h"

namespace Ravi {

// The power-up stock: an amount per listed power-up type.
class PowerUpSave {
public:
    explicit PowerUpSave(DataManager& owner) : owner_(owner) {}

    // 0 for a type never stocked.
    int GetPowerUpAmount(ItemType type) const;
    // Lists the type when new; no floor.
    void AddPowerUp(ItemType type, int amount);
    // The same change on the record alone, for a caller that saves it with other changes.
    static void AddPowerUp(PowerUpData& stock, ItemType type, int amount);
    // No floor; nothing (and no save) for a type never stocked.
    void RemovePowerUp(ItemType type, int amount);

private:
    DataManager& owner_;
};

} // namespace Ravi

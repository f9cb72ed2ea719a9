/*
 * Picks one of three members by item type, for button data and for purchase data, and fills both
 * objects from designer files through ReadDesignerAsset.
 */
#include "board/powerups/PowerUpTypes.h"

#include "common/json/JsonAssetFile.h"

#include <stdexcept>

namespace board {

const PowerUpButtonData& PowerUpDataList::Get(Ravi::ItemType type) const {
    switch (type) {
    case Ravi::ItemType::BonusSlot:
        return bonusSlot;
    case Ravi::ItemType::Hammer:
        return hammer;
    case Ravi::ItemType::BonusModule:
        return bonusModule;
    default:
        // Throws because a reference cannot say "none"; callers test IsPowerUp first.
        throw std::out_of_range("PowerUpDataList: no power-up of item type " +
                                std::to_string(static_cast<int>(type)));
    }
}

bool PowerUpDataList::LoadFromFile(const std::string& file) {
    return common::ReadDesignerAsset(file, *this, "PowerUpDataList " + file);
}

// The pointer is to a member, so it is valid only as long as this object;
// PowerUpSupplySystem::Open tests it for null.
const PowerUpPurchaseData::DataModule* PowerUpPurchaseData::Get(Ravi::ItemType type) const {
    switch (type) {
    case Ravi::ItemType::BonusSlot:
        return &bonusSlotData;
    case Ravi::ItemType::Hammer:
        return &hammerData;
    case Ravi::ItemType::BonusModule:
        return &bonusModuleData;
    default:
        return nullptr;
    }
}

bool PowerUpPurchaseData::LoadFromFile(const std::string& file) {
    return common::ReadDesignerAsset(file, *this, "PowerUpPurchaseData " + file);
}

} // namespace board

#pragma once
#include "common/items/ItemType.h"
#include "common/json/JsonFields.h"
#include "common/prices/PriceList.h"
#include "ecs/ravi/Injection.h"

#include <array>
#include <string>

// The designer assets of the three power-ups: when each unlocks, its gift, its pictures, and
// what its buy and gift panels say.
namespace board {

// The three power-ups, for code that walks them.
inline constexpr std::array<Ravi::ItemType, 3> kPowerUpTypes{
    Ravi::ItemType::BonusSlot, Ravi::ItemType::Hammer, Ravi::ItemType::BonusModule};
inline bool IsPowerUp(Ravi::ItemType type) {
    return type == Ravi::ItemType::BonusSlot || type == Ravi::ItemType::Hammer ||
           type == Ravi::ItemType::BonusModule;
}

// One power-up's HUD button.
struct PowerUpButtonData {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
    int targetLevel = 1; // the player level (Data.level) from which it is unlocked
    int initAmount = 0;  // units the unlock gift gives
    std::string icon;    // picture of the button (asset path)
    std::string iconSingle;

    template <class S, class V> static void Fields(S& s, V&& v) {
        v("type", s.type);
        v("targetLevel", s.targetLevel);
        v("initAmount", s.initAmount);
        v("icon", s.icon);
        v("iconSingle", s.iconSingle);
    }
};

class PowerUpDataList final : public Ravi::Ecs::Injectable {
public:
    PowerUpButtonData bonusSlot{Ravi::ItemType::BonusSlot, 1, 0, {}, {}};
    PowerUpButtonData hammer{Ravi::ItemType::Hammer, 1, 0, {}, {}};
    PowerUpButtonData bonusModule{Ravi::ItemType::BonusModule, 1, 0, {}, {}};

    // The button data of a power-up; throws std::out_of_range for any other item kind.
    const PowerUpButtonData& Get(Ravi::ItemType type) const;

    // False (logged) when the file holds no JSON object; the defaults are kept then.
    bool LoadFromFile(const std::string& file);

    template <class S, class V> static void Fields(S& s, V&& v) {
        v("bonusSlot", s.bonusSlot);
        v("hammer", s.hammer);
        v("bonusModule", s.bonusModule);
    }
};

class PowerUpPurchaseData final : public Ravi::Ecs::Injectable {
public:
    // What the buy panel (and the gift panel) of one power-up shows and what a buy costs.
    struct DataModule {
        std::string icon;       // buy panel picture
        std::string iconUnlock; // gift panel picture
        common::PriceType priceType = common::PriceType::Hammer3X;
        std::string label;
        std::string message;

        template <class S, class V> static void Fields(S& s, V&& v) {
            v("icon", s.icon);
            v("iconUnlock", s.iconUnlock);
            v("priceType", s.priceType);
            v("label", s.label);
            v("message", s.message);
        }
    };

    DataModule bonusSlotData;
    DataModule hammerData;
    DataModule bonusModuleData;

    // The module of a power-up; null for any other item kind.
    const DataModule* Get(Ravi::ItemType type) const;

    bool LoadFromFile(const std::string& file);

    template <class S, class V> static void Fields(S& s, V&& v) {
        v("bonusSlotData", s.bonusSlotData);
        v("hammerData", s.hammerData);
        v("bonusModuleData", s.bonusModuleData);
    }
};

} // namespace board

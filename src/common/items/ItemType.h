#pragma once
#include "common/json/JsonFields.h"

namespace Ravi {

// The grantable item kinds; their values index the pending grants of the save.
enum class ItemType {
    BonusSlot = 0,
    Hammer = 1,
    BonusModule = 2,
    InfiniteHealth = 3,
    NoAds = 4,
    Coin = 5,
    Health = 6
};

} // namespace Ravi

template <> inline constexpr int common::kEnumCount<Ravi::ItemType> = 7;

#pragma once
#include "common/items/ItemType.h"

#include <string>
#include <vector>

// What the store's grant puts on entities for the screens to show.
namespace services {

// One item of a store bundle.
struct PowerUpReward {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    int amount = 0;
    bool customAmountText = false;
    std::string amountText;
};

// A bundle was bought: its items are shown in a reward popup and granted when it is claimed.
struct BundlePurchasedComponent {
    std::vector<PowerUpReward> itemList;
};

} // namespace services

#pragma once
#include "common/json/JsonFields.h"

#include <array>
#include <optional>
#include <string_view>

// The store's catalogue: every product the game sells, under the identifier it has in the store.
// A value's name is the store identifier, so a store answer is turned back into the value by name.
enum class IAPProductID {
    knot_noads = 0,
    knot_noads_bundle,
    knot_coin1,
    knot_coin2,
    knot_coin3,
    knot_coin4,
    knot_coin5,
    knot_coin6,
    knot_inf_life1,
    knot_inf_life2,
    knot_inf_life3,
    knot_hardlevel_offer,
    knot_gold_pass,
    knot_gold_pass_ult,
    cat_fest1,
    cat_fest2,
    cat_fest3,
    cat_fest4,
    cat_fest5,
    city_offer1,
    city_offer2,
    city_offer3,
    choose_one1,
    choose_one2,
    choose_one3,
    choose_one4,
    knot_fail_offer,
    burger_fest1,
    burger_fest2,
    burger_fest3,
    burger_fest4,
    burger_fest5,
    knot_noads2,
    knot_noads_bundle2,
    knot_coin2a,
    knot_coin3a,
    knot_coin4a,
    knot_coin5a,
    city_offer1a,
    city_offer2a,
    choose_one1a,
    choose_one2a,
    choose_one3a,
    choose_one4a,
};

namespace services {

inline constexpr int kProductCount = 44;

enum class ProductType { Consumable, NonConsumable };

struct CatalogueEntry {
    std::string_view storeId;
    ProductType type;
    float referencePrice; // US dollars
};

// In value order, 0 to 43.
inline constexpr std::array<CatalogueEntry, kProductCount> kCatalogue{{
    {"knot_noads", ProductType::NonConsumable, 5.99f},
    {"knot_noads_bundle", ProductType::NonConsumable, 9.99f},
    {"knot_coin1", ProductType::Consumable, 1.99f},
    {"knot_coin2", ProductType::Consumable, 4.99f},
    {"knot_coin3", ProductType::Consumable, 9.99f},
    {"knot_coin4", ProductType::Consumable, 24.99f},
    {"knot_coin5", ProductType::Consumable, 49.99f},
    {"knot_coin6", ProductType::Consumable, 99.99f},
    {"knot_inf_life1", ProductType::Consumable, 9.99f},
    {"knot_inf_life2", ProductType::Consumable, 19.99f},
    {"knot_inf_life3", ProductType::Consumable, 29.99f},
    {"knot_hardlevel_offer", ProductType::Consumable, 4.99f},
    {"knot_gold_pass", ProductType::Consumable, 7.99f},
    {"knot_gold_pass_ult", ProductType::Consumable, 9.99f},
    {"cat_fest1", ProductType::Consumable, 0.99f},
    {"cat_fest2", ProductType::Consumable, 1.99f},
    {"cat_fest3", ProductType::Consumable, 2.99f},
    {"cat_fest4", ProductType::Consumable, 5.99f},
    {"cat_fest5", ProductType::Consumable, 7.99f},
    {"city_offer1", ProductType::Consumable, 1.99f},
    {"city_offer2", ProductType::Consumable, 4.99f},
    {"city_offer3", ProductType::Consumable, 7.99f},
    {"choose_one1", ProductType::Consumable, 1.99f},
    {"choose_one2", ProductType::Consumable, 4.99f},
    {"choose_one3", ProductType::Consumable, 7.99f},
    {"choose_one4", ProductType::Consumable, 8.99f},
    {"knot_fail_offer", ProductType::Consumable, 4.99f},
    {"burger_fest1", ProductType::Consumable, 0.99f},
    {"burger_fest2", ProductType::Consumable, 1.99f},
    {"burger_fest3", ProductType::Consumable, 2.99f},
    {"burger_fest4", ProductType::Consumable, 5.99f},
    {"burger_fest5", ProductType::Consumable, 7.99f},
    {"knot_noads2", ProductType::NonConsumable, 7.99f},
    {"knot_noads_bundle2", ProductType::NonConsumable, 11.99f},
    {"knot_coin2a", ProductType::Consumable, 7.99f},
    {"knot_coin3a", ProductType::Consumable, 14.99f},
    {"knot_coin4a", ProductType::Consumable, 29.99f},
    {"knot_coin5a", ProductType::Consumable, 54.99f},
    {"city_offer1a", ProductType::Consumable, 9.99f},
    {"city_offer2a", ProductType::Consumable, 7.99f},
    {"choose_one1a", ProductType::Consumable, 7.99f},
    {"choose_one2a", ProductType::Consumable, 9.99f},
    {"choose_one3a", ProductType::Consumable, 12.99f},
    {"choose_one4a", ProductType::Consumable, 15.99f},
}};

inline constexpr std::array<std::string_view, kProductCount> kProductNames = [] {
    std::array<std::string_view, kProductCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kCatalogue[i].storeId;
    return names;
}();

inline bool IsKnownProduct(IAPProductID id) {
    const int v = static_cast<int>(id);
    return v >= 0 && v < kProductCount;
}

// The store identifier of a value; empty for a value outside the catalogue.
inline std::string_view ProductName(IAPProductID id) {
    return IsKnownProduct(id) ? kCatalogue[static_cast<std::size_t>(id)].storeId : std::string_view();
}

// The value whose name is the store identifier; nothing for an identifier the game does not sell.
inline std::optional<IAPProductID> ParseProductId(std::string_view storeId) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (kCatalogue[i].storeId == storeId) return static_cast<IAPProductID>(i);
    return std::nullopt;
}

// The non-consumables come in pairs (0 and 32, 1 and 33); a screen sells one of a pair and owning
// either is owning both. Every other product is its own twin.
inline IAPProductID GetSwitchId(IAPProductID id) {
    switch (id) {
    case IAPProductID::knot_noads:
        return IAPProductID::knot_noads2;
    case IAPProductID::knot_noads_bundle:
        return IAPProductID::knot_noads_bundle2;
    case IAPProductID::knot_noads2:
        return IAPProductID::knot_noads;
    case IAPProductID::knot_noads_bundle2:
        return IAPProductID::knot_noads_bundle;
    default:
        return id;
    }
}

} // namespace services

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<IAPProductID> = services::kProductNames;

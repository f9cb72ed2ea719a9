#pragma once
#include "common/json/JsonFields.h"
#include "common/json/JsonRemoteAsset.h"
#include "ecs/ravi/Injection.h"
#include "services/shop/IAPProductID.h"
#include "services/shop/ShopComponents.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The buttons that sell a product of the table.
enum class IAPButtonID {
    noAds = 0,
    noAdsBundle,
    coin1,
    coin2,
    coin3,
    coin4,
    coin5,
    coin6,
    infLife1,
    infLife2,
    infLife3,
    hardLevelOffer,
    failOffer,
};

namespace services {
inline constexpr std::array<std::string_view, 13> kButtonNames{
    "noAds", "noAdsBundle", "coin1",    "coin2",    "coin3",          "coin4",    "coin5",
    "coin6", "infLife1",    "infLife2", "infLife3", "hardLevelOffer", "failOffer"};
} // namespace services

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<IAPButtonID> = services::kButtonNames;

namespace services {

// The product table: for the products the game's own buttons sell (shop, remove-ads popup,
// fail-menu offers), the button, its label, what it grants and whether it is owned for good. A
// designer asset that the remote text "iap_product_data_05" may replace at every scene start;
// a replacement is taken only when the whole table passes Problems.
class IapProductData final : public Ravi::Ecs::Injectable, public Ravi::JsonRemoteAsset<IapProductData> {
public:
    struct ProductModule {
        // Unset until read: a row without a valid button or product is refused, never product 0.
        IAPButtonID buttonId = static_cast<IAPButtonID>(-1);
        IAPProductID id = static_cast<IAPProductID>(-1);
        std::string label;
        std::vector<PowerUpReward> itemList;
        bool permanent = false;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("buttonId", s.buttonId);
            v("id", s.id);
            v("label", s.label);
            v("itemList", s.itemList);
            v("permanent", s.permanent);
        }
    };

    // Sane bounds of one grant line: coins and power-ups in pieces, infinite lives in minutes.
    static constexpr int kMaxAmount = 1'000'000;
    static constexpr int kMaxInfiniteMinutes = 60 * 24 * 90;

    std::vector<ProductModule> products;

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("products", s.products); }

    // Reads the designer table; false (logged) when the file is unusable. A designer table that
    // breaks a rule is logged and kept without its bad rows.
    bool LoadFromFile(const std::string& file);
    // Applies the remote text (RemoteManager::IapProductData()) and rebuilds the lookups; what
    // both installers register at every scene start.
    IapProductData& instance();
    // The same from a given text: "Json Error = " and the designer table for one that does not
    // parse or fails Problems.
    IapProductData& Prepare(std::string_view remoteText);

    // What makes a table unusable: a row without a valid button or product, a button or product
    // listed twice, a grant type out of range, an amount out of bounds, a no-ads row that is not
    // permanent, a button of `designer` no longer covered. Empty when there is nothing wrong.
    static std::vector<std::string> Problems(const IapProductData& table, const IapProductData* designer);

    // The row of a button, or null (the caller hides the button and logs).
    const ProductModule* Get(IAPButtonID id) const;
    // The row of a product, else of its twin (knot_noads <-> knot_noads2 ...), or null.
    const ProductModule* Get(IAPProductID id) const;

private:
    void RebuildLookup();

    std::vector<ProductModule> designer_; // the asset's own rows, kept for each scene's overwrite
    bool designerKept_ = false;
    std::array<int, kButtonNames.size()> byButton_{};
    std::array<int, kProductCount> byProduct_{};
};

} // namespace services

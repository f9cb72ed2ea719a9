#pragma once
#include "common/json/JsonFields.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <array>
#include <string_view>

// The shop popup: four sections of buy buttons (bundles, coin packs, infinite lives, battle
// pass) in a scrolled content that scrolls to the asked section after it opens.
namespace ui {

enum class ShopFocusGroupType { None = 0, NoAds = 1, InfiniteHealth = 2, Coin = 3 };
inline constexpr std::array<std::string_view, 4> kShopFocusGroupTypeNames{"None", "NoAds", "InfiniteHealth",
                                                                          "Coin"};

} // namespace ui

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<ui::ShopFocusGroupType> =
    ui::kShopFocusGroupTypeNames;

namespace ui {

// On the shop popup's root (ShopProvider, whose close button hides and removes the popup).
struct ShopComponent {
    engine::Handle<engine::GameObject> bundlesParent;
    engine::Handle<engine::GameObject> coinsParent;
    engine::Handle<engine::GameObject> infiniteHealthsParent;
    engine::Handle<engine::GameObject> battlePassParent;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Button> closeButton;
};
struct ShopFocusTriggered {};
// A section the shop can scroll to (ShopFocusReceiverProvider, on the section's rectangle).
struct ShopFocusReceiverComponent {
    ShopFocusGroupType type = ShopFocusGroupType::None;
    engine::Handle<engine::RectTransform> rect;
};
struct ShopFocusInProgress {
    ShopFocusGroupType targetType = ShopFocusGroupType::None;
    float time = 0;
};
struct FocusDataSetComponent {
    float targetHeight = 0;
};
// Where a shop button shows its row's label and price (IapInfoReceiverProvider, on the buy
// button's object): priceLabel is the object of the button's IAPTextProvider.
struct IapInfoReceiverComponent {
    engine::Handle<engine::Text> labelText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::GameObject> priceLabel;
};
struct ShopButtonUpdatedComponent {};

class ShopProvider final : public Ravi::Ecs::Provider<ShopComponent> {
public:
    using Provider::Provider;
    // Hides the popup and lets it go after its hide animation.
    void Close();
};
class ShopFocusReceiverProvider final : public Ravi::Ecs::Provider<ShopFocusReceiverComponent> {
public:
    using Provider::Provider;
};
class IapInfoReceiverProvider final : public Ravi::Ecs::Provider<IapInfoReceiverComponent> {
public:
    using Provider::Provider;
};
// Asks for a refresh of the shop's sections whenever its object is switched on.
class ShopRefreshProvider final : public engine::Behaviour {
public:
    void OnEnable() override;
};

// Scene-file names:
//   {"type": "ShopProvider", "bundlesParent", "coinsParent", "infiniteHealthsParent",
//    "battlePassParent", "content": {"ref": id}, "closeButton": {"ref": id}}
//   {"type": "ShopFocusReceiverProvider", "focusType": "Coin"}
//   {"type": "IapInfoReceiverProvider", "labelText", "priceText", "priceLabel": {"ref": id}}
//   {"type": "ShopRefreshProvider"}
void RegisterShopPopupTypes();

} // namespace ui

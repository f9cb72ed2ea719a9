#pragma once
#include "common/items/ItemRequiredType.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <vector>

// The small coin and lives counters that open and close with the views that want them, and the
// coin texts.
namespace Ravi {

// On a view (menu or popup) that wants these counters while it is visible.
struct ItemUIRequiredComponent {
    std::vector<ItemRequiredType> requiredItems;
};

// On a counter widget.
struct ItemUIComponent {
    ItemRequiredType itemType = ItemRequiredType::Coin;
};

// The counter's animator; Close plays its "Close".
struct ItemUIAnimationComponent {
    engine::Handle<engine::Animator> parentAnimator;
    void Close() const {
        if (engine::Animator* a = parentAnimator.Get()) a->SetTrigger("Close");
    }
};

struct ItemUIStaticTag {}; // part of the scene, never closed
struct ItemUICloseTag {};  // closing

// {"type": "ItemUIRequiredProivder", "requiredItems": ["Coin"]} (the name is spelled so).
class ItemUIRequiredProivder final : public Ecs::Provider<ItemUIRequiredComponent> {
public:
    using Provider::Provider;
};

// {"type": "ItemUIProvider", "itemType": "Coin", "isStatic": false}
class ItemUIProvider final : public Ecs::Provider<ItemUIComponent> {
public:
    using Provider::Provider;
    bool isStatic = false;
    void OnEnable() override;
};

// {"type": "ItemUIAnimationProvider", "parentAnimator": {"ref": id}}
class ItemUIAnimationProvider final : public Ecs::Provider<ItemUIAnimationComponent> {
public:
    using Provider::Provider;
};

} // namespace Ravi

namespace ui {

// A coin counter's text; MoneyTextProvider ({"moneyText": {"ref": id}}).
struct MoneyTextComponent {
    engine::Handle<engine::Text> moneyText;
};
struct MoneyTextInitTag {}; // the counter got its first value

class MoneyTextProvider final : public Ravi::Ecs::Provider<MoneyTextComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the counter providers.
void RegisterItemUITypes();

} // namespace ui

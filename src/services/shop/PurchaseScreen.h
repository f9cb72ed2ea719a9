#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "services/shop/LocalStore.h"

#include <functional>

// The local store's own screen in the window: the product's title and price, and the player's
// answer: "Buy" completes the purchase, "Cancel" and "Decline" fail it (UserCancelled,
// PaymentDeclined). It stands over the game and goes with its answer.
namespace services {

class PurchaseScreen final : public engine::Behaviour {
public:
    engine::Handle<engine::Text> productText;
    engine::Handle<engine::Text> priceText;

    static constexpr const char* kTemplate = "prefabs/shop/localStorePurchaseScreen.json";

    // Opens the screen for the product; answer is called once, with the pressed button's outcome.
    static void Ask(const StoreProduct& product, std::function<void(StoreOutcome)> answer);

    void Answer(StoreOutcome outcome);
    // A screen that goes without an answer (its scene unloads) cancels the purchase.
    void OnDestroy() override;

private:
    std::function<void(StoreOutcome)> answer_;
};

void RegisterPurchaseScreenTypes();

} // namespace services

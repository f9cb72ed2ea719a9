/*
 * Puts one purchase question on the screen and turns a button press, or the screen's destruction,
 * into the callback given by the caller. Ask makes an instance of the template and hands it the
 * callback; the buttons bound in RegisterPurchaseScreenTypes lead to Answer, which runs the
 * callback and destroys the object. Answer and OnDestroy share answer_ and empty it as they take
 * it, so whichever comes first gives the one answer.
 */
#include "services/shop/PurchaseScreen.h"

#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

#include <utility>

namespace services {

void PurchaseScreen::Ask(const StoreProduct& product, std::function<void(StoreOutcome)> answer) {
    static std::shared_ptr<const engine::Template> screen;
    // A failed load leaves the pointer null, so the next Ask tries again; a loaded template is
    // kept for later calls.
    if (!screen) screen = engine::Template::Load(kTemplate);
    engine::GameObject* root = screen ? screen->Instantiate() : nullptr;
    PurchaseScreen* view = root ? root->GetComponentInChildren<PurchaseScreen>(true) : nullptr;
    if (!view) {
        engine::Log::Error(std::string("LocalStore: the purchase screen ") + kTemplate +
                           " cannot be shown; the purchase is cancelled");
        // The caller still waits for an outcome when no screen can be shown, so it gets a
        // cancellation here.
        answer(StoreOutcome{StoreOutcome::Kind::Fail, PurchaseFailureReason::UserCancelled});
        return;
    }
    view->answer_ = std::move(answer);
    if (engine::Text* t = view->productText.Get())
        t->text = product.localizedTitle.empty() ? product.storeId : product.localizedTitle;
    if (engine::Text* t = view->priceText.Get()) t->text = product.localizedPriceString;
}

void PurchaseScreen::Answer(StoreOutcome outcome) {
    // Emptied before the call: a second press, or the OnDestroy that follows from Destroy, then
    // finds nothing to run.
    if (auto answer = std::exchange(answer_, nullptr)) answer(outcome);
    engine::GameObject::Destroy(&gameObject());
}

void PurchaseScreen::OnDestroy() {
    if (auto answer = std::exchange(answer_, nullptr))
        answer(StoreOutcome{StoreOutcome::Kind::Fail, PurchaseFailureReason::UserCancelled});
}

void RegisterPurchaseScreenTypes() {
    engine::TypeRegistry::Register("PurchaseScreen", [](engine::GameObject& o, const engine::Fields& f) {
        auto& view = o.AddComponent<PurchaseScreen>();
        common::RefComponent(f, "productText", view.productText);
        common::RefComponent(f, "priceText", view.priceText);
        // The button listeners keep this handle and their outcome by value; f is borrowed just
        // while the fields are read.
        engine::Handle<PurchaseScreen> self(&view);
        const auto bind = [&f, self](const char* key, StoreOutcome outcome) {
            common::BindButton(f, key, [self, outcome] {
                if (PurchaseScreen* s = self.Get()) s->Answer(outcome);
            });
        };
        bind("buyButton", StoreOutcome{StoreOutcome::Kind::Complete});
        bind("cancelButton", StoreOutcome{StoreOutcome::Kind::Fail, PurchaseFailureReason::UserCancelled});
        bind("declineButton", StoreOutcome{StoreOutcome::Kind::Fail, PurchaseFailureReason::PaymentDeclined});
    });
}

} // namespace services

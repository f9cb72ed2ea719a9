/*
 * Connects the progress bar and the introduction popup to the objects named in scene files, and
 * closes the popup from its button. Registration stores the references, and the button's listener
 * leads back to Close.
 */
#include "board/newfeature/NewFeatureComponents.h"
#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/PopupComponents.h"

namespace board {

void NewFeaturePopUpProvider::Close() {
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    auto& destroy = w->GetPool<Game::ManagerSystem::DestroyComponent>();
    if (destroy.Has(entity())) return; // closing already
    // The hide animation starts now and the entity goes a second later. The DestroyComponent set
    // below also marks the popup as closing, so a second click neither restarts the animation nor
    // extends the delay.
    if (auto& anim = w->GetPool<Ravi::Ecs::PopupAnimationComponent>(); anim.Has(entity()))
        anim.Get(entity()).Hide();
    destroy.Set(entity(), {1.0f});
}

void RegisterNewFeatureTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<NewFeatureDisplayProvider>(
        "NewFeatureDisplayProvider", [](const Fields& f, NewFeatureDisplayProvider& p) {
            auto& d = p.value;
            f.Ref("parent", d.parent);
            common::RefComponent(f, "animator", d.animator);
            common::RefComponent(f, "icon", d.icon);
            common::RefComponent(f, "fillBar", d.fillBar);
            common::RefComponent(f, "message", d.message);
        });
    Ravi::Ecs::RegisterProvider<NewFeaturePopUpProvider>(
        "NewFeaturePopUpProvider", [](const Fields& f, NewFeaturePopUpProvider& p) {
            common::RefComponent(f, "icon", p.value.icon);
            common::RefComponent(f, "message", p.value.message);
            // The listener holds a handle instead of a pointer and resolves it at each click, so a
            // click after the popup is gone does nothing.
            engine::Handle<NewFeaturePopUpProvider> held(&p);
            f.Ref("closeButton", [held, where = f.context() + ".closeButton"](engine::GameObject* o) {
                engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
                if (!button) {
                    // Only an object that lacks a Button is reported here; a null object returns
                    // without a warning.
                    if (o) Fields::Warn(where, "the object '" + o->name() + "' has no Button");
                    return;
                }
                button->onClick.AddListener([held] {
                    if (NewFeaturePopUpProvider* popup = held.Get()) popup->Close();
                });
            });
        });
}

} // namespace board

/*
 * Binds the popup providers to their scene-file type names and fills their components from the
 * JSON fields. Types registered without a reader function take no fields of their own here.
 * References to other objects go through RefComponent, which stores the wanted component rather
 * than the object.
 */
#include "common/popup/PopupProviders.h"

#include "engine/TypeRegistry.h"

namespace Ravi::Ecs {
namespace {

// A {"ref": id} field naming an object whose component T is kept; a named object without one is
// logged and leaves the slot empty.
template <class T>
void RefComponent(const engine::Fields& f, const std::string& key, engine::Handle<T>& slot) {
    // The path is copied into the callback for its warning, while slot is captured by reference
    // and must still exist when the callback runs.
    const std::string where = f.context() + "." + key;
    f.Ref(key, [&slot, where](engine::GameObject* o) {
        // A null object empties the slot without a warning.
        slot = o ? o->GetComponent<T>() : nullptr;
        if (o && !slot)
            engine::Fields::Warn(where, "the referenced object '" + o->name() + "' has no such component");
    });
}

} // namespace

void RegisterPopupTypes() {
    RegisterProvider<PopupProvider>("PopupProvider");
    RegisterProvider<PopupAnimationProvider>("PopupAnimationProvider",
                                             [](const engine::Fields& f, PopupAnimationProvider& p) {
                                                 RefComponent(f, "canvasGroup", p.value.canvasGroup);
                                                 RefComponent(f, "animator", p.value.animator);
                                                 p.value.showTrigger = f.String("showTrigger");
                                                 p.value.hideTrigger = f.String("hideTrigger");
                                             });
    RegisterProvider<PopupHideDelayProvider>("PopupHideDelayProvider",
                                             [](const engine::Fields& f, PopupHideDelayProvider& p) {
                                                 // The current value is passed as the default, so
                                                 // leaving the field out keeps the component's own
                                                 // delay.
                                                 p.value.delay = f.Float("delay", p.value.delay);
                                             });
    RegisterProvider<PopupBlockerProvider>("PopupBlockerProvider");
}

} // namespace Ravi::Ecs

/*
 * Reads the two button-block components from scene files and lifts a blocker when its object is
 * disabled. Buttons and objects arrive through reference callbacks that write by index into lists
 * sized beforehand, while the blocked kinds are parsed straight from JSON.
 */
#include "common/templates/ProviderFields.h"
#include "ui/buttonblock/ButtonBlockComponents.h"

namespace ui {
namespace {

// Each {"ref": id} of a list field into slots, in list order; an object without the component
// is logged and leaves its slot empty, which the system skips.
template <class T>
void RefList(const engine::Fields& f, const std::string& key, std::vector<engine::Handle<T>>& slots) {
    if (!f.Has(key) || !f.json()[key].is_array()) return;
    // Sized before any reference arrives, because the callback writes by index: a list of three
    // gives slots 0 to 2, each empty until its reference is filled in.
    slots.assign(f.json()[key].size(), nullptr);
    // The callback writes through this pointer, so the vector itself must stay in place until the
    // last reference has been handled.
    std::vector<engine::Handle<T>>* target = &slots;
    const std::string where = f.context() + "." + key;
    f.RefList(key, [target, where](std::size_t i, engine::GameObject* o) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            (*target)[i] = o;
        } else {
            T* c = o ? o->GetComponent<T>() : nullptr;
            if (o && !c)
                engine::Fields::Warn(where,
                                     "the referenced object '" + o->name() + "' has no such component");
            (*target)[i] = c;
        }
    });
}

} // namespace

void ButtonBlockerProvider::OnDisable() {
    ecs::World* w = world();
    // ButtonInteractableControlSystem then no longer counts this blocker and reopens its groups,
    // unless another blocker names the same kind.
    if (w && w->IsAlive(entity())) w->GetPool<ButtonBlockerComponent>().Remove(entity());
}

void RegisterButtonBlockTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<ButtonControlProvider>(
        "ButtonControlProvider", [](const Fields& f, ButtonControlProvider& p) {
            common::ReadEnumField(f, "buttonType", p.value.buttonType);
            RefList(f, "buttons", p.value.buttons);
            RefList(f, "gameObjects", p.value.gameObjects);
        });
    Ravi::Ecs::RegisterProvider<ButtonBlockerProvider>(
        "ButtonBlockerProvider", [](const Fields& f, ButtonBlockerProvider& p) {
            if (f.Has("buttonTypes"))
                common::ReadJson(common::Json(f.json()["buttonTypes"]), p.value.buttonTypes,
                                 common::JsonPath(f.context() + ".buttonTypes"));
        });
}

} // namespace ui

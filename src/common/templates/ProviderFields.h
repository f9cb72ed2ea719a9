#pragma once
#include "common/json/JsonFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"

#include <functional>
#include <memory>
#include <string>

// Reading the fields of providers in scene and template files.
namespace common {

// A {"ref": id} field into a handle of the referenced object's component T; a referenced object
// without one is logged and leaves the handle empty.
template <class T>
void RefComponent(const engine::Fields& f, const std::string& key, engine::Handle<T>& slot) {
    engine::Handle<T>* target = &slot;
    const std::string where = f.context() + "." + key;
    f.Ref(key, [target, where](engine::GameObject* o) {
        if (!o) return;
        T* c = o->GetComponent<T>();
        if (!c)
            engine::Fields::Warn(where, "the referenced object '" + o->name() + "' has no such component");
        *target = c;
    });
}

// A {"ref": id} field into the referenced object's transform (empty for no object); the slot is a
// transform pointer or handle.
template <class Slot> void RefTransform(const engine::Fields& f, const std::string& key, Slot& slot) {
    Slot* target = &slot;
    f.Ref(key, [target](engine::GameObject* o) { *target = o ? &o->transform() : nullptr; });
}

// An enumeration field written as its name or its value; anything else keeps out (logged).
template <StoredEnum E> void ReadEnumField(const engine::Fields& f, const std::string& key, E& out) {
    if (f.Has(key)) ReadJson(Json(f.json()[key]), out, JsonPath(f.context() + "." + key));
}

// A template named by its asset path; empty (logged) when its file is missing or does not load.
inline void ReadTemplateField(const engine::Fields& f, const std::string& key, JsonTemplateRef& out) {
    if (f.Has(key)) ReadJson(Json(f.json()[key]), out, JsonPath(f.context() + "." + key));
}

// Makes the Button on the provider's own object call action on it (while the provider lives); an
// object without a Button is logged and nothing is bound.
template <class P> void BindOwnButton(P& provider, void (P::*action)()) {
    auto* button = provider.gameObject().template GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("'" + provider.gameObject().name() + "' has no Button to press");
        return;
    }
    engine::Handle<P> self(&provider);
    button->onClick.AddListener([self, action] {
        if (P* p = self.Get()) (p->*action)();
    });
}
// Makes button call action on the provider (while the provider lives); nothing without a button.
template <class P>
void BindButton(P& provider, const engine::Handle<engine::Button>& button, void (P::*action)()) {
    engine::Handle<P> self(&provider);
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self, action] {
            if (P* p = self.Get()) (p->*action)();
        });
}
// A {"ref": id} field naming an object with a Button: the button calls action when clicked. A
// referenced object without a Button is logged.
void BindButton(const engine::Fields& f, const std::string& key, std::function<void()> action);

} // namespace common

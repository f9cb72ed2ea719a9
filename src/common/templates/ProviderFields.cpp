/*
 * Connects a click action to the button that a provider's JSON field refers to.
 */
#include "common/templates/ProviderFields.h"

#include "engine/UiComponents.h"

namespace common {

void BindButton(const engine::Fields& f, const std::string& key, std::function<void()> action) {
    // The callback owns its action and path, so it stays valid after f and key are gone.
    f.Ref(key, [action = std::move(action), where = f.context() + "." + key](engine::GameObject* o) {
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Fields::Warn(where, "names no object with a Button");
            return;
        }
        button->onClick.AddListener(action);
    });
}

} // namespace common

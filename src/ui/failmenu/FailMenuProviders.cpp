#include "common/templates/ProviderFields.h"
#include "ui/failmenu/FailMenuComponents.h"

namespace ui {

void RegisterFailMenuTypes() {
    Ravi::Ecs::RegisterProvider<FailMenuProvider>(
        "FailMenuProvider", [](const engine::Fields& f, FailMenuProvider& p) {
            auto& m = p.value;
            f.Ref("parent", m.parent);
            f.Ref("faiOfferParent", m.faiOfferParent);
            f.Ref("hardLevelOfferParent", m.hardLevelOfferParent);
            f.Ref("battlePassOfferParent", m.battlePassOfferParent);
            common::RefComponent(f, "continuePriceText", m.continuePriceText);
            f.Ref("content", [&m](engine::GameObject* o) { m.content = o ? o->rectTransform() : nullptr; });
            common::RefComponent(f, "animator", m.animator);
        });
}

} // namespace ui

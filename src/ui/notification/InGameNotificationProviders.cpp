/*
 * Starts a banner's countdown from its own destroyTime and binds both notification providers to
 * their scene-file fields.
 */
#include "ui/notification/InGameNotificationComponents.h"

namespace ui {

void InGameNotificationProvider::Start() {
    ecs::World* w = world();
    if (!w || !w->IsAlive(entity())) return;
    const float time = Get().destroyTime;
    // Zero still gets a countdown, which ends the banner when the queue next looks at it; a
    // negative time adds none, so the banner stays.
    if (time >= 0) w->GetPool<DestroyInGameNotificationComponent>().Set(entity(), {time});
}

void RegisterInGameNotificationTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<InGameNotificationProvider>(
        "InGameNotificationProvider", [](const Fields& f, InGameNotificationProvider& p) {
            p.value.destroyTime = f.Float("destroyTime", p.value.destroyTime);
        });
    Ravi::Ecs::RegisterProvider<InGameNotificationMenuProvider>(
        "InGameNotificationMenuProvider",
        [](const Fields& f, InGameNotificationMenuProvider& p) { f.Ref("parent", p.value.parent); });
}

} // namespace ui

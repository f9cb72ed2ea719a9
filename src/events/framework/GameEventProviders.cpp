#include "events/framework/GameEventProviders.h"

#include "common/templates/ProviderFields.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace Ravi {

void GameEventTimeClockProvider::Update() {
    engine::Transform* h = hand.Get();
    if (!running_ || !h) return;
    // One step of the hand per second, like a watch.
    elapsed_ += engine::Time::deltaTime();
    h->SetLocalRotation(-6.f * std::floor(elapsed_));
}

void HomeSceneIconPlusOneProvider::SetText(int plusCount) {
    if (engine::Text* text = value.tmp.Get()) text->text = "+" + std::to_string(plusCount);
}

void HomeSceneIconPlusOneProvider::Start() {
    const HomeSceneIconPlusOneComponent& v = value;
    engine::Text* text = v.tmp.Get();
    if (!text) return;
    engine::Transform& t = text->gameObject().transform();
    const engine::Vec3 at = t.localPosition();
    engine::Tweens::MoveLocal(t, {at.x, at.y + v.yOffset, at.z}, v.movementDuration)
        .SetDelay(v.startDelay)
        .SetLink(text->gameObject());
    engine::Tweens::Fade(*text, 0.f, v.fadeDuration)
        .SetDelay(v.startDelay + v.fadeDelay)
        .SetEase(engine::Ease::EaseOutQuad)
        .SetLink(text->gameObject());
}

void RegisterGameEventTypes() {
    using Ecs::RegisterProvider;
    using engine::Fields;
    RegisterProvider<GameEventCanvasProvider>(
        "GameEventCanvasProvider", [](const Fields& f, GameEventCanvasProvider& p) {
            common::RefComponent(f, "right", p.value.right);
            common::RefComponent(f, "left", p.value.left);
            common::RefComponent(f, "top", p.value.top);
            common::RefComponent(f, "parent", p.value.parent);
            common::RefComponent(f, "particleParent", p.value.particleParent);
        });
    RegisterProvider<GameEventTimeTextProvider>("GameEventTimeTextProvider",
                                                [](const Fields& f, GameEventTimeTextProvider& p) {
                                                    common::ReadEnumField(f, "eventType", p.value.eventType);
                                                    common::RefComponent(f, "text", p.value.text);
                                                });
    RegisterProvider<GameEventTimeClockProvider>("GameEventTimeClockProvider",
                                                 [](const Fields& f, GameEventTimeClockProvider& p) {
                                                     p.value.anim = &p.gameObject();
                                                     common::RefComponent(f, "hand", p.hand);
                                                 });
    RegisterProvider<HomeSceneIconPlusOneProvider>(
        "HomeSceneIconPlusOneProvider", [](const Fields& f, HomeSceneIconPlusOneProvider& p) {
            p.value.yOffset = f.Float("yOffset", p.value.yOffset);
            p.value.startDelay = f.Float("startDelay", p.value.startDelay);
            p.value.fadeDelay = f.Float("fadeDelay", p.value.fadeDelay);
            p.value.fadeDuration = f.Float("fadeDuration", p.value.fadeDuration);
            p.value.movementDuration = f.Float("movementDuration", p.value.movementDuration);
            common::RefComponent(f, "tmp", p.value.tmp);
        });
}

} // namespace Ravi

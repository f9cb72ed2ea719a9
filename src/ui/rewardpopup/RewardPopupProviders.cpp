/*
 * Shows and animates the reward widgets, and fills the popup components from scene fields.
 * RegisterRewardPopupTypes ties scene type names to loaders and has to run before a scene using
 * those names is read. After that, a widget gets its content through SetView and its scale tweens
 * through Open and Close, while the chest counts its own age and needs no caller.
 */
#include "common/rewards/RewardUtility.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/rewardpopup/RewardUIObject.h"

namespace ui {

void RewardUIObject::SetView(const Reward::RewardData& data) {
    if (engine::Text* text = rewardText.Get()) text->text = Reward::RewardUtility::GetRewardText(data);
    // A line without a reward asset gets an empty image name, so the template's own icon does not
    // stay on.
    if (engine::Image* image = icon.Get()) image->image = data.reward ? data.reward->icon : std::string();
}

void RewardUIObject::Open(float delay) {
    engine::Transform& t = transform();
    // Zeroed at once, not by the tween, so the widget stays invisible while the delay runs.
    t.SetLocalScale({0, 0, 0});
    auto tween = engine::Tweens::Scale(t, 1.f, openAnimTime).SetDelay(delay);
    // An empty curve leaves the tween on its own default ease.
    if (!openCurve.keys().empty()) tween.SetEase(openCurve);
}

void RewardUIObject::Close() {
    // Only shrinks the widget; the object itself lives on until its popup goes.
    engine::Tweens::Scale(transform(), 0.f, 0.2f);
}

void ChestUIObject::Update() {
    age_ += engine::Time::deltaTime();
    // With animTime at 0 or below, the chest goes on its first Update.
    if (age_ >= animTime) engine::GameObject::Destroy(&gameObject());
}

void RegisterRewardPopupTypes() {
    using engine::Fields;
    using engine::GameObject;
    Ravi::Ecs::RegisterProvider<RewardPopupProvider>(
        "RewardPopupProvider", [](const Fields& f, RewardPopupProvider& p) {
            f.Ref("rewardParent",
                  [&p](GameObject* o) { p.value.rewardParent = o ? o->rectTransform() : nullptr; });
            f.Ref("tapToClaim", p.value.tapToClaim);
            // The current value is passed as the fallback, which keeps the defaults in the
            // component struct.
            p.value.rewardDelay = f.Float("rewardDelay", p.value.rewardDelay);
            p.value.claimDelay = f.Float("claimDelay", p.value.claimDelay);
        });
    Ravi::Ecs::RegisterProvider<RewardPopupChestProvider>(
        "RewardPopupChestProvider", [](const Fields& f, RewardPopupChestProvider& p) {
            p.value.delay = f.Float("delay", p.value.delay);
            common::RefTransform(f, "chestCreatePoint", p.value.chestCreatePoint);
        });
    Ravi::Ecs::RegisterProvider<RewardPopupCityCompletedProvider>(
        "RewardPopupCityCompletedProvider", [](const Fields& f, RewardPopupCityCompletedProvider& p) {
            common::RefComponent(f, "text", p.value.text);
        });
    engine::TypeRegistry::Register("RewardUIObject", [](GameObject& o, const Fields& f) {
        auto& ui = o.AddComponent<RewardUIObject>();
        common::RefComponent(f, "icon", ui.icon);
        common::RefComponent(f, "rewardText", ui.rewardText);
        ui.openAnimTime = f.Float("openAnimTime", ui.openAnimTime);
        // Without this field openCurve stays empty, the case Open checks for.
        if (f.Has("openCurve"))
            common::ReadJson(common::Json(f.json()["openCurve"]), ui.openCurve,
                             common::JsonPath(f.context() + ".openCurve"));
    });
    engine::TypeRegistry::Register("ChestUIObject", [](GameObject& o, const Fields& f) {
        o.AddComponent<ChestUIObject>().animTime = f.Float("animTime", 1);
    });
}

} // namespace ui

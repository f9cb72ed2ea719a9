/*
 * Links the wheel's scene objects to its systems. When the providers start, they bind the buttons,
 * and each press only tags the provider's own entity with a click component, which the systems in
 * SpinSystems.cpp read and remove on their update. RegisterSpinProviderTypes fills the component
 * handles from scene-file fields, so it must have run before a scene that uses these names is
 * loaded. SpinPiece stands apart from the entities: the popup's building code calls its SetView
 * directly for each sector.
 */
#include "events/spin/SpinProviders.h"

#include "common/rewards/RewardUtility.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"
#include "events/framework/GameEventKit.h"

namespace GameEvents::Spin {

using Ravi::GameEventKit::TagOwnEntity;

void SpinIconProvider::OnClick() {
    TagOwnEntity<SpinIconClickComponent>(*this);
}

void SpinIconProvider::Start() {
    common::BindButton(*this, Get().iconButton, &SpinIconProvider::OnClick);
}

void SpinPopupProvider::RewardedButton() {
    TagOwnEntity<SpinRewardedClickComponent>(*this);
}

void SpinPopupProvider::CloseButton() {
    TagOwnEntity<SpinCloseClickComponent>(*this);
    // The event is skipped when the provider has no world; closing itself is left to
    // SpinPopupButtonSystem, which acts on the tag.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, SpinCloseEvent{});
}

void SpinPopupProvider::Start() {
    common::BindButton(*this, Get().rewardedButton, &SpinPopupProvider::RewardedButton);
    common::BindButton(*this, Get().closeButton, &SpinPopupProvider::CloseButton);
}

void SpinPopupWheelAnimationProvider::Start() {
    // Puts the wheel in its default loop, so it does not wait for a first spin to end before it is
    // animated.
    Get().Stop();
}

void SpinPiece::SetView(const Reward::RewardData& reward) {
    if (engine::Text* text = rewardText.Get()) text->text = Reward::RewardUtility::GetRewardText(reward);
    // An entry without a reward object clears the image name instead of keeping an earlier one.
    if (engine::Image* icon = rewardIcon.Get())
        icon->image = reward.reward ? reward.reward->icon : std::string();
}

void RegisterSpinProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<SpinIconProvider>(
        "SpinIconProvider", [](const Fields& f, SpinIconProvider& p) {
            common::RefComponent(f, "iconButton", p.value.iconButton);
        });
    Ravi::Ecs::RegisterProvider<SpinPopupProvider>(
        "SpinPopupProvider", [](const Fields& f, SpinPopupProvider& p) {
            auto& v = p.value;
            common::RefTransform(f, "piecesParent", v.piecesParent);
            common::RefComponent(f, "arrowAnimator", v.arrowAnimator);
            common::RefComponent(f, "rewardedButton", v.rewardedButton);
            common::RefComponent(f, "closeButton", v.closeButton);
            common::RefComponent(f, "spinText", v.spinText);
        });
    Ravi::Ecs::RegisterProvider<SpinPopupWheelAnimationProvider>(
        "SpinPopupWheelAnimationProvider", [](const Fields& f, SpinPopupWheelAnimationProvider& p) {
            auto& v = p.value;
            v.spinAnimationName = f.String("spinAnimationName");
            v.defaultAnimationName = f.String("defaultAnimationName");
            common::RefComponent(f, "skeletonGraphic", v.skeletonGraphic);
        });
    // SpinPiece is a plain behaviour, not an entity provider, so its factory adds the component to
    // the object itself.
    engine::TypeRegistry::Register("SpinPiece", [](engine::GameObject& o, const Fields& f) {
        auto& piece = o.AddComponent<SpinPiece>();
        common::RefComponent(f, "rewardIcon", piece.rewardIcon);
        common::RefComponent(f, "rewardText", piece.rewardText);
    });
}

} // namespace GameEvents::Spin

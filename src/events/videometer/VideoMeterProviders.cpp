/*
 * Connects the meter's templates to its systems and draws the stops on the bar. Button taps become
 * components on the provider's own entity, and the systems act on them in their own update, so the
 * handlers here neither open nor destroy a popup. RegisterVideoMeterProviderTypes ties scene-file
 * names to these classes and fills their handles, so it has to run before a template that uses
 * those names is built.
 */
#include "events/videometer/VideoMeterProviders.h"

#include "common/rewards/RewardUtility.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"
#include "events/framework/GameEventKit.h"

namespace GameEvents::VideoMeter {

using Ravi::GameEventKit::TagOwnEntity;

void VideoMeterIconProvider::OnClick() {
    TagOwnEntity<VideoMeterIconClickComponent>(*this);
}

void VideoMeterIconProvider::Start() {
    // Binding goes through the handle in Get(), so the registered reader must have filled it
    // before Start runs.
    common::BindButton(*this, Get().iconButton, &VideoMeterIconProvider::OnClick);
}

void VideoMeterPopupProvider::RewardedButton() {
    TagOwnEntity<VideoMeterRewardedClickComponent>(*this);
}

void VideoMeterPopupProvider::CloseButton() {
    TagOwnEntity<VideoMeterCloseClickComponent>(*this);
    // The component leads VideoMeterPopupButtonSystem to hide and destroy the popup, while the
    // event tells other listeners without waiting for that. With no world there is nobody to tell.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, VideoMeterCloseEvent{});
}

void VideoMeterPopupProvider::Start() {
    common::BindButton(*this, Get().rewardedButton, &VideoMeterPopupProvider::RewardedButton);
    common::BindButton(*this, Get().closeButton, &VideoMeterPopupProvider::CloseButton);
}

void VideoMeterProgressPiece::SetView(const Reward::RewardData& reward, int stepInfo) {
    // Each part of the view is optional: a template without one of these handles still gets the
    // others filled.
    if (engine::Text* text = progressBarStepText.Get()) text->text = std::to_string(stepInfo);
    if (engine::Text* text = rewardText.Get()) text->text = Reward::RewardUtility::GetRewardText(reward);
    // A null reward clears the image name, so a picture already set on the template does not stay
    // beside the wrong stop.
    if (engine::Image* icon = rewardIcon.Get())
        icon->image = reward.reward ? reward.reward->icon : std::string();
}

void VideoMeterProgressPiece::StartChangeAnim() {
    // PoseBar calls this for every stop at or behind the bar on each frame it moves; without the
    // flag the animation would restart each time.
    if (_isChanged) return;
    _isChanged = true;
    // The last argument turns looping off, so the change plays through once.
    if (engine::SkeletonGraphic* g = skeletalAnimation.Get(); g && g->skeletonData())
        g->AnimationState().SetAnimation(0, changeAnim, false);
}

void RegisterVideoMeterProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<VideoMeterIconProvider>(
        "VideoMeterIconProvider", [](const Fields& f, VideoMeterIconProvider& p) {
            common::RefComponent(f, "iconButton", p.value.iconButton);
        });
    Ravi::Ecs::RegisterProvider<VideoMeterPopupProvider>(
        "VideoMeterPopupProvider", [](const Fields& f, VideoMeterPopupProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "rewardedButton", v.rewardedButton);
            common::RefComponent(f, "closeButton", v.closeButton);
            // The parent is wanted as a RectTransform, so it is taken from the referenced object
            // itself. A missing object leaves the handle null, and VideoMeterPopUpCreateSystem
            // then works with a width of 0.
            f.Ref("progressBarParent",
                  [&v](engine::GameObject* o) { v.progressBarParent = o ? o->rectTransform() : nullptr; });
            v.barAnimRef = f.String("barAnimRef");
            common::RefComponent(f, "barSkeletalView", v.barSkeletalView);
        });
    // A stop is a plain behaviour and not an entity provider: the popup component reaches it
    // through progressPieceList, so it is registered with the engine's own registry.
    engine::TypeRegistry::Register("VideoMeterProgressPiece", [](engine::GameObject& o, const Fields& f) {
        auto& piece = o.AddComponent<VideoMeterProgressPiece>();
        common::RefComponent(f, "rewardIcon", piece.rewardIcon);
        common::RefComponent(f, "rewardText", piece.rewardText);
        common::RefComponent(f, "progressBarStepText", piece.progressBarStepText);
        common::RefComponent(f, "skeletalAnimation", piece.skeletalAnimation);
        piece.changeAnim = f.String("changeAnim");
    });
}

} // namespace GameEvents::VideoMeter

#pragma once
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Component.h"
#include "events/videometer/VideoMeterComponents.h"

// The Video Meter's scene behaviours on its templates.
namespace GameEvents::VideoMeter {

class VideoMeterIconProvider final : public Ravi::Ecs::Provider<VideoMeterIconComponent> {
public:
    void OnClick();
    void Start() override;
};

class VideoMeterPopupProvider final : public Ravi::Ecs::Provider<VideoMeterPopupComponent> {
public:
    void RewardedButton();
    // Sends VideoMeterCloseEvent at once.
    void CloseButton();
    void Start() override;
};

// One stop on the bar: its reward, the videos up to it, and the look it changes to once the bar
// has passed it.
class VideoMeterProgressPiece final : public engine::Behaviour {
public:
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Text> progressBarStepText;
    engine::Handle<engine::SkeletonGraphic> skeletalAnimation;
    std::string changeAnim;

    void SetView(const Reward::RewardData& reward, int stepInfo);
    // The first time only: plays changeAnim once.
    void StartChangeAnim();
    bool isChanged() const { return _isChanged; }

private:
    bool _isChanged = false;
};

// Scene-file names of the meter's behaviours.
void RegisterVideoMeterProviderTypes();

} // namespace GameEvents::VideoMeter

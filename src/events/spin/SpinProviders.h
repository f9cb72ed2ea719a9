#pragma once
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Component.h"
#include "events/spin/SpinComponents.h"

// The spin wheel's scene behaviours on its templates.
namespace GameEvents::Spin {

class SpinIconProvider final : public Ravi::Ecs::Provider<SpinIconComponent> {
public:
    void OnClick();
    void Start() override;
};

class SpinPopupProvider final : public Ravi::Ecs::Provider<SpinPopupComponent> {
public:
    void RewardedButton();
    // Sends SpinCloseEvent at once.
    void CloseButton();
    void Start() override;
};

class SpinPopupWheelAnimationProvider final : public Ravi::Ecs::Provider<SpinPopupWheelAnimationComponent> {
public:
    void Start() override;
};

// One sector of the wheel: its reward's icon and text.
class SpinPiece final : public engine::Behaviour {
public:
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> rewardText;

    void SetView(const Reward::RewardData& reward);
};

// Scene-file names of the wheel's behaviours.
void RegisterSpinProviderTypes();

} // namespace GameEvents::Spin

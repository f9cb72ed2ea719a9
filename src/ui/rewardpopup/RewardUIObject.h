#pragma once
#include "common/rewards/RewardTypes.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

namespace ui {

// One reward's widget in a reward popup: its icon and its text; it grows in and shrinks away.
class RewardUIObject final : public engine::Behaviour {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> rewardText;
    engine::AnimationCurve openCurve;
    float openAnimTime = 0.3f;

    void SetView(const Reward::RewardData& data);
    // Scale 0, then to 1 over openAnimTime along openCurve, after delay seconds.
    void Open(float delay);
    // To scale 0 over 0.2 seconds.
    void Close();
};

// The chest shown in a chest reward popup; it removes itself animTime seconds after it is made.
class ChestUIObject final : public engine::Behaviour {
public:
    float animTime = 1;
    void Update() override;

private:
    float age_ = 0;
};

} // namespace ui

#pragma once
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "events/winstreak/WinStreakComponents.h"

#include <string>

// The Win Streak's scene behaviours on its templates.
namespace GameEvents::WinStreak {

class WinStreakIconProvider final : public Ravi::Ecs::Provider<WinStreakIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps and shows its locked look.
    void SetLocked(bool isLocked);
    void SetWinCount(int winCount);
    void Start() override;
};

class WinStreakMenuProvider final : public Ravi::Ecs::Provider<WinStreakMenuComponent> {
public:
    void Start() override;
};

class WinStreakStepProvider final : public Ravi::Ecs::Provider<WinStreakStepComponent> {
public:
    // The step's label and look for a ladder whose current step is currentLevel.
    void SetView(int level, int currentLevel, int totalLevels, const ::Setting::WinStreakSettings& look);
    void SetUnlocked(const ::Setting::WinStreakSettings& look);
    void SetLocked(const ::Setting::WinStreakSettings& look);
    void SetCurrentLevel(bool isCurrent);
    void SetOutline(bool shown);
    void HideArrows();
};

class WinStreakRewardProvider final : public Ravi::Ecs::Provider<WinStreakRewardComponent> {
public:
    int RewardLevel = 0;
    void SetView(const Reward::RewardDataHolder& holder, int rewardLevel);
    // A collected reward shows its tick instead of its icon.
    void SetRewardTick(bool isCollected);
    void Start() override;
};

class WinStreakFooterProvider final : public Ravi::Ecs::Provider<WinStreakFooterComponent> {};

class WinStreakEndChestProvider final : public Ravi::Ecs::Provider<WinStreakEndChestComponent> {
public:
    void ChestClickHandler();
    void Start() override;
};

// A decorative cloud drifting across the menu and back, for ever.
class WinStreakCloud final : public engine::Behaviour {
public:
    enum class CloudType { Left = 0, Right = 1 };
    CloudType cloudType = CloudType::Left;
    float duration = 8;
    float delay = 0;
    void Start() override;
};

class WinStreakSuccessAnimProvider final : public Ravi::Ecs::Provider<WinStreakSuccessAnimComponent> {
public:
    void SetLevelText(int winCount);
};

// The fail popup's card; the game scene's updater writes the live streak into it.
struct WinStreakFailPopUpInitComponent {};
class WinStreakFailPopUpProvider final : public Ravi::Ecs::Provider<WinStreakFailPopUpComponent> {
public:
    void Start() override;
};

// Scene-file names of the Win Streak's behaviours.
void RegisterWinStreakProviderTypes();

} // namespace GameEvents::WinStreak

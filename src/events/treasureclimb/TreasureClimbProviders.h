#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/treasureclimb/TreasureClimbComponents.h"

// The Treasure Climb's scene behaviours on its templates.
namespace GameEvents::TreasureClimb {

class TreasureClimbIconProvider final : public Ravi::Ecs::Provider<TreasureClimbIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps and shows its locked look.
    void SetLocked(bool locked);
    void Start() override;
};

class TreasureClimbStartPopUpProvider final : public Ravi::Ecs::Provider<TreasureClimbStartPopUpComponent> {
public:
    void StartClickHandler();
    void RefillClickHandler();
    void Start() override;
};

// The climb menu: at its start the menu's opening (the replay) begins.
class TreasureClimbMenuProvider final : public Ravi::Ecs::Provider<TreasureClimbMenuComponent> {
public:
    void Start() override;
};

class TreasureClimbAvatarProvider final : public Ravi::Ecs::Provider<TreasureClimbAvatarComponent> {
public:
    void SetAvatar(const std::string& picture);
    void SetPlayerOutline();
};

// The menu's fail popup: shows one of its two contents; its continue button closes the menu.
class TreasureClimbMenuFailPopUpProvider final
    : public Ravi::Ecs::Provider<TreasureClimbMenuFailPopUpComponent> {
public:
    void Init(bool isFallPopUp);
    void ContinueClickHandler();
    void Start() override;
};

// The one-shot level's start banner (its object also carries InGameNotificationProvider).
class OneShotLevelInGameNotificationProvider final
    : public Ravi::Ecs::Provider<OneShotLevelInGameNotificationComponent> {};

void RegisterTreasureClimbProviderTypes();

} // namespace GameEvents::TreasureClimb

#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/balloonrace/BalloonRaceComponents.h"

// The Balloon Race's scene behaviours on its templates.
namespace GameEvents::BalloonRace {

class BalloonRaceIconProvider final : public Ravi::Ecs::Provider<BalloonRaceIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps and shows its locked look.
    void SetLocked(bool locked);
    void Start() override;
};

class BalloonRaceStartPopUpProvider final : public Ravi::Ecs::Provider<BalloonRaceStartPopUpComponent> {
public:
    void StartClickHandler();
    void RefillClickHandler();
    void Start() override;
};

class BalloonRaceFailContentProvider final : public Ravi::Ecs::Provider<BalloonRaceFailContentComponent> {
public:
    void Start() override;
};

class BalloonRaceInGameNotificationProvider final
    : public Ravi::Ecs::Provider<BalloonRaceInGameNotificationComponent> {
public:
    void Start() override;
};

class BalloonRaceInGameAvatarProvider final : public Ravi::Ecs::Provider<BalloonRaceInGameAvatarComponent> {
public:
    void SetAvatar(const std::string& picture);
    void SetPlayerOutline();
};

// Scene-file names of the race's behaviours.
void RegisterBalloonRaceProviderTypes();

} // namespace GameEvents::BalloonRace

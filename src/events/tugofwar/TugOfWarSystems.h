#pragma once
#include "common/data/DataManager.h"
#include "common/templates/PrefabHolder.h"
#include "core/DateTime.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/tugofwar/TugOfWar.h"
#include "events/tugofwar/TugOfWarComponents.h"

// Tug of War's bookkeeping in both scenes: the player's points by attempt, the opponent on the
// clock, the in-level banner and the fail card.
namespace GameEvents::TugOfWar {

// A pass at attempt during the battle: its points are added, shown on the home particle and saved.
// False when the attempt earns nothing (no points, nothing saved).
bool AddPlayerPoints(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, int attempt);

// Game scene: every level passed at an attempt that earns points, started before the battle's end,
// adds them to the player's score.
class TugOfWarDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<TugOfWarComponent> events{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    Ravi::DateTime attemptStart_; // the current attempt's first touch (the scene's start before it)
};

// Both scenes: the opponent plays every level due on the clock, up to the battle's end; each
// scoring level rolls the battle panel's scores and moves the tug scene.
class TugOfWarDummyPlayerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<TugOfWarComponent> events{this};
    Ravi::Ecs::Query<TugOfWarBattlePanelComponent> panels{this};
    Ravi::Ecs::Query<TugOfWarMenuAnimComponent> scenes{this};
    void OnUpdate(float deltaTime) override;
};

// Game scene: half a second into a level, a banner shows what a pass at this attempt earns; the
// fail card shows the points still open.
class TugOfWarInGameNotificationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<TugOfWarComponent> events{this};
    Ravi::Ecs::Query<SendTugOfWarInGameNotificationComponent> sends{this};
    Ravi::Ecs::Query<TugOfWarInGameNotificationDataComponent> notificationData{this};
    Ravi::Ecs::Query<TugOfWarInGameNotificationComponent, SetTugOfWarInGameNotificationPropertiesComponent>
        banners{this};
    Ravi::Ecs::Query<TugOfWarFailContentComponent, TugOfWarFailContentInitComponent> failCards{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace GameEvents::TugOfWar

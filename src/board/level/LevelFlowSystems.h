#pragma once
#include "board/level/LevelComponents.h"
#include "board/level/LevelFlowComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "common/data/DataManager.h"
#include "common/input/InputBlockTags.h"
#include "common/level/LevelEvents.h"
#include "common/prices/PriceList.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"

// The bookkeeping around one level of the game scene: how often it was started, whether it was
// left unfinished, its play time, the continue after a fail, and its end or restart.
namespace Game::ManagerSystem {

// Counts the starts of the current level; a win reports how many it took.
class LevelStartCountSystem final : public Ravi::Ecs::UpdateSystem {
public:
    using LevelPassedEvent = ::Game::ManagerSystem::LevelPassedEvent;

    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Remembers that a level was started and not won, so that the next scene start (game or home)
// finds one LastLevelGiveUpComponent (or the one-shot tag) and the live events count it lost.
class LastLevelGiveUpControlSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Adds the frame time to the started level's play time while no popup exists.
class LevelTimeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popupQuery{this};
    Ravi::Ecs::Query<LevelDataComponent, LevelStateComponent> levelQuery{this};
    void OnUpdate(float deltaTime) override;
};

// The continue after a fail: free, or for the price of the fail type's continue list at the
// level's continue count when the coins reach it; refused (the shop opens at its coins) when they
// do not. A granted one changes the board for the fail type, gives input and the level state back
// and counts the continue.
class LevelContinueSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> _priceList{this};
    Ravi::Ecs::Query<LevelDataComponent, LevelStateComponent> levelQuery{this};
    Ravi::Ecs::Query<board::HiddenComponent> hiddenQuery{this};
    Ravi::Ecs::Query<board::InstantFailComponent> instantFailQuery{this};
    Ravi::Ecs::Query<common::InputBlockComponent> _inputBlockQuery{this};
    Ravi::Ecs::Query<common::BombExplodedComponent> bombExplodedQuery{this};
    void OnUpdate(float deltaTime) override;

private:
    // The price of the next continue after a fail of that type.
    int Cost(FailType type, ecs::Entity level) const;
    void Grant(const KeepPlayingAttendedEvent& request);
};

// Turns end and restart requests into LevelEndEvent and LevelRestartEvent. The request
// entities stay, empty, for the rest of the scene.
class LevelEndSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<LevelEndInstantComponent> instantQuery{this};
    Ravi::Ecs::Query<LevelEndDelayedComponent> delayedQuery{this};
    Ravi::Ecs::Query<LevelRestartDelayedComponent> restartQuery{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace Game::ManagerSystem

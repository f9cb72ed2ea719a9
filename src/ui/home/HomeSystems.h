#pragma once
#include "board/level/LevelDatabase.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ui/home/HomeComponents.h"
#include "ui/lives/LivesComponents.h"

namespace ui {

// The home UI parts slide in at the start, out while a covering popup is shown, and back when it
// goes or is hidden under another. Each change replaces the part's running tweens, so a part
// never has two slides pulling at it.
class HomeCloseAnimSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<HomeCloseAnimObjectComponent> untagged{this};
    Ravi::Ecs::Query<HomeCloseAnimObjectComponent, HomeAnimOpenedTag> opened{this};
    Ravi::Ecs::Query<HomeCloseAnimObjectComponent, HomeAnimClosedTag> closed{this};
    Ravi::Ecs::Query<HomeUICloseComponent> covering{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The opening's end: HomeEvent::HomeSceneReadyEvent once the open duration has run, and a start
// blocker that holds the popup queue until both 0.25 s have passed and the ready event was seen.
class HomeSceneControlSystem final : public Ravi::Ecs::CleanupSystem {
public:
    static constexpr float kStartBlockerTime = 0.25f;

    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<HomeSceneReadyControlComponent> readyControl{this};
    Ravi::Ecs::Query<StartPopupBlockerComponent> blockers{this};
    Ravi::Ecs::Query<StartPopupBlockerComponent, StartPopupBlockerCanDestroyComponent> releasable{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// True exactly when the player is on a Treasure Climb step played as a one-shot level: the climb is
// joined and started, the player's climber is not eliminated, and the climb's settings list its
// current step as one-shot. False while no Treasure Climb settings exist.
bool IsOneShotStep(const Ravi::DataManager& dataManager, const Ravi::GameEventHolderSO* holder);

// The play buttons: the level number on them, which of the three alternatives shows (again on
// every UpdatePlayButtonEvent), and what a press does. A press while any popup (shown or hidden)
// or popup blocker exists is dropped, unless a popup's own play button asks to play at once; then,
// without infinite lives, the lives entity is marked for the out-of-lives check and, with no life
// left, nothing loads (the out-of-lives popup opens); otherwise the game scene loads. The game
// mode is set only then, so a press that loads nothing never leaves one-shot behind.
class PlayLevelSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<board::LevelDatabase> levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> gameEventHolder{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups{this};
    Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent> popupBlockers{this};
    Ravi::Ecs::Query<PlayButtonComponent> playButtons{this};
    Ravi::Ecs::Query<OneShotPlayButtonComponent> oneShotPlayButtons{this};
    Ravi::Ecs::Query<PlayButtonContainerComponent> containers{this};
    Ravi::Ecs::Query<CurrentHealthComponent> healths{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void SetPlayButtons(bool balloonRaceFinish);
    void Play(bool oneShot);

    bool leaving_ = false;
};

} // namespace ui

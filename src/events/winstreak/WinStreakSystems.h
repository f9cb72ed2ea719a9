#pragma once
#include "board/level/LevelFlowComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/GameEventKit.h"
#include "events/winstreak/WinStreak.h"
#include "events/winstreak/WinStreakComponents.h"
#include "events/winstreak/WinStreakProviders.h"
#include "services/session/SessionComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"

#include <functional>
#include <string>
#include <vector>

// The Win Streak's systems: the streak counted in both scenes, and on the home screen the icon,
// the ladder menu with its unlock, fall and first-opening animations, and the rewards.
namespace GameEvents::WinStreak {

// The event's asset: the active one, else the first listed (a started streak keeps counting after
// its event left the active set); null without either.
const WinStreak* FindWinStreak(const Ravi::GameEventHolderSO* holder);

// Both scenes: a level started and not won counts as a loss at the start of the next scene; a
// won level (game scene) climbs one step and the success screen shows the streak badge.
class WinStreakDataUpdaterSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> eventHolder{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LastLevelGiveUpComponent> giveUps{this};
    Ravi::Ecs::Query<WinStreakSuccessAnimTimerComponent> badgeTimers{this};
    Ravi::Ecs::Query<ui::SuccessMenuComponent> successMenus{this};
    Ravi::Ecs::Query<WinStreakFailPopUpComponent, WinStreakFailPopUpInitComponent> failCards{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    void UpdateWinStreakData(bool didWin);

private:
    void ShowAnim();
};

// What one opening of the menu shows, taken when it is initialised: the unlock and the ladder
// change are saved at once, and the animations play from these values.
struct WinStreakMenuOpening {
    int ladderIndex = 0;
    int stepCount = 0;
    int winCount = 0;
    int lastDisplayedWinCount = 0;
    int failedWinCount = 0;
    bool showFailFall = false;
    bool willAnimate = false;
    bool isCompleteOnInit = false;
    bool initialAnim = false;
    std::vector<int> unlockedLevels; // of the shown ladder, this opening's unlock included
    Reward::RewardDataHolder reward; // unlocked in this opening
    std::string pendingId;           // the unlocked reward, pending in the save
};

// The step shown as current before any animation runs.
int DisplayedLevel(const WinStreakMenuOpening& opening);
// Vertical anchored position of the content that centres level k (the footer is level 0), for a
// view of height viewHeight, content of height contentHeight, steps of stepHeight and the
// content's bottom padding; kept between viewHeight - contentHeight and 0.
float CenteredContentY(int k, float viewHeight, float contentHeight, float stepHeight, float bottomPadding);

class WinStreakUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chests{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ravi::Ecs::Query<WinStreakComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<WinStreakIconComponent> icons{this};
    Ravi::Ecs::Query<WinStreakMenuComponent> menus{this};
    Ravi::Ecs::Query<WinStreakMenuComponent, InitWinStreakMenuComponent> menuInits{this};
    Ravi::Ecs::Query<WinStreakMenuComponent, Ravi::GameEventCloseWindowComponent> closing{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    const WinStreakMenuOpening& Opening() const { return opening_; }

private:
    const WinStreak* asset_ = nullptr;
    Ravi::GameEventStatus _initialStatus = Ravi::GameEventStatus::Closed;
    WinStreakMenuOpening opening_;
    ecs::Entity menu_{};

    Ravi::GameEventStatus Status() const;
    void InitHomeScreenIcon(Ravi::GameEventStatus status);
    void RequestWinStreakPopUp(Ravi::Ecs::PopupRequestType type);
    void InitWinStreakMenu(ecs::Entity entity, WinStreakMenuComponent& menu);
    void CreateStepAndRewards(WinStreakMenuComponent& menu);
    void UpdateRewards(WinStreakMenuComponent& menu);
    // The content's y that centres level k, from the menu's laid-out sizes.
    float ContentY(WinStreakMenuComponent& menu, int k);
    float TopEndY(WinStreakMenuComponent& menu);
    void SetContentY(WinStreakMenuComponent& menu, float y);
    void StartInitialAnim(ecs::Entity entity);
    // The unlock or fall this opening owes, after the first-opening scroll when there was one.
    void StartOpeningAnim(ecs::Entity entity);
    // The steps between from and to (indices, as the value runs) take the reached or the locked look.
    void RestyleSteps(ecs::Entity entity, float from, float to, float duration, bool reached);
    // The current-step marker of the step at stepIndex moves by steps steps.
    void MoveMarker(WinStreakMenuComponent& menu, int stepIndex, bool belowFooter, int steps, float duration);
    // The menu takes no input while its content scrolls from fromY to toY.
    void ScrollContent(ecs::Entity entity, float fromY, float toY, float duration,
                       std::function<void()> onEnd);
    void StartUnlockAnim(ecs::Entity entity);
    void StartFallAnim(ecs::Entity entity);
    void OnAnimEnd(ecs::Entity entity);
    void OnFailAnimEnd(ecs::Entity entity);
    void GiveReward(ecs::Entity entity);
    void CloseWinStreakMenu();
    void CloseWinStreakEvent();
    void CreateGameEventTooltip(const std::vector<Reward::RewardData>& lines, engine::Vec3 position);
    void SetCanvasInteractable(ecs::Entity entity, bool interactable);
    WinStreakMenuComponent* Menu(ecs::Entity entity);
};

class WinStreakHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<WinStreakIconComponent> icons{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    Ravi::Ecs::Query<Ravi::GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};
    void OnUpdate(float deltaTime) override;

private:
    void SpawnParticle();
    void UpdateIconWinCount();
};

} // namespace GameEvents::WinStreak

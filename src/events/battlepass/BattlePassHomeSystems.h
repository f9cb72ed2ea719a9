#pragma once
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/input/InputData.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/tween/Tweens.h"
#include "events/battlepass/BattlePass.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/GameEventKit.h"
#include "services/shop/IAPManager.h"

// The battle pass on the home screen: its icon with the bar and the badge, the ladder menu with
// its collection and unlock animation, the end of a finished run and its last gold pass offer.
namespace GameEvents::BattlePass {

// Bar of the icon for a record: the wins toward the next step over what it needs; full when a
// pending win unlocked a step (then one win less of the step it unlocked).
float IconBarFill(const BattlePass& pass, const Ravi::BattlePassData& record, bool beforePendingWin);

class BattlePassUISystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<BattlePassComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<BattlePassIconComponent> icons{this};
    Ravi::Ecs::Query<BattlePassMenuComponent> menus{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, Ravi::GameEventCloseWindowComponent> closing{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, BattlePassPurchaseDataUpdatedComponent> purchased{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, InitBattlePassPopUpComponent> inits{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, BattlePassCollectAllComponent> collectAll{this};
    Ravi::Ecs::Query<RewardItemComponent, BattlePassRewardCollectComponent> collects{this};
    Ravi::Ecs::Query<RewardItemComponent, QuestionMarkClickComponent> questions{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, BattlePassDelayedEndComponent> delayedEnds{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, OpenAreYouSureWindowComponent> areYouSure{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, BattlePassPurchaseFromOfferTagComponent> offerTagged{this};
    Ravi::Ecs::Query<BattlePassOfferWindowComponent> offers{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, Ravi::OpenInfoWindowComponent> infoDelays{this};
    Ravi::Ecs::Query<FullScreenInfoWindowComponent, Ravi::GameEventCloseWindowComponent> infoClosing{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    // Tests and the info line: whether the menu's unlock animation runs.
    bool IsAnimating() const { return isAnimating_; }

private:
    const BattlePass* pass_ = nullptr;
    Ravi::GameEventStatus status_ = Ravi::GameEventStatus::Closed;
    Ravi::GameEventStatus initialStatus_ = Ravi::GameEventStatus::Closed;
    bool isAnimating_ = false;
    std::vector<engine::Tween> tweens_; // of the unlock animation
    // The ladder's measures in the scroll content, from its top: to the line above step 0, and
    // per step.
    float firstRowTop_ = 0;
    float rowPitch_ = 0;

    void RequestMenu(Ravi::Ecs::PopupRequestType type);
    // Clears the record and removes the icons.
    void CloseEvent();
    void InitMenu(ecs::Entity menu);
    void BuildRows(ecs::Entity menu);
    void DrawCells(ecs::Entity menu);
    void SetCollectAllButton(const BattlePassMenuComponent& menu);
    void CollectOne(ecs::Entity cell, bool isCollectAll);
    void CollectAll(ecs::Entity menu);
    // The line below the step count a, in the content from its top.
    float BoundaryY(int a) const { return firstRowTop_ + rowPitch_ * static_cast<float>(a); }
    // Content position that puts step count l in the middle of the view (the end for the last).
    float CentredScroll(const BattlePassMenuComponent& menu, int l) const;
    // The backgrounds, the line and the car at the last shown step, then the unlock animation
    // toward L when steps were unlocked since.
    void PlaceBackgrounds(ecs::Entity menu);
    void StartUnlockAnimation(ecs::Entity menu);
    void OnUnlockValue(ecs::Entity menu, float value);
    void FillSeparator(ecs::Entity menu, int row, float delay);
    void DrawStep(ecs::Entity menu, int step, bool animate);
    void FinishUnlock(ecs::Entity menu);
    // Ends the unlock animation at once, every part at its end.
    void EndAnimation();
    void ShowEndOffer();
    void CloseMenu(ecs::Entity menu);
    void Tooltip(const std::string& text, engine::Vec3 at, const std::vector<Reward::RewardData>& rewards,
                 bool goldCell, ecs::Entity menu);
};

// The menu's progress bar toward the next step.
class BattlePassProgressionSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> holder{this};
    Ravi::Ecs::Query<BattlePassMenuComponent, UpdateBattlePassProgressionBarComponent> updates{this};
    void OnUpdate(float deltaTime) override;
};

// The end offer's window: closing, and its buy button (the purchase's grant is the fulfilment's).
class BattlePassOfferWindowSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<::IAPManager> iapManager{this};
    Ravi::Ecs::Query<BattlePassOfferWindowComponent, Ravi::GameEventCloseWindowComponent> closing{this};
    Ravi::Ecs::Query<BattlePassOfferWindowComponent, BattlePassClickedOfferPurchaseComponent> buys{this};
    void OnUpdate(float deltaTime) override;
};

// The icon's bar and badge, and the won levels flying into it when the home screen is ready.
class BattlePassHomeScreenHandlerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> holder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<BattlePassComponent, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<BattlePassIconComponent> icons{this};
    Ravi::Ecs::Query<BattlePassUpdateIconComponent> updates{this};
    Ravi::Ecs::Query<BattlePassIconComponent, BattlePassIconFillComponent> fills{this};
    Ravi::Ecs::Query<Ravi::GameEventCanvasComponent> canvases{this};
    Ravi::Ecs::Query<Ravi::GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    bool ShouldSpawnNotificationParticle() const;
    void UpdateCollectableDisplayCount();

private:
    bool locked_ = false;
    void DrawBadge();
    void PoseBars(float fill);
    void FlyWin();
    void Arrived();
};

} // namespace GameEvents::BattlePass

#pragma once
#include "board/level/LevelComponents.h"
#include "board/pieces/PieceComponents.h"
#include "common/data/DataManager.h"
#include "common/input/InputData.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ui/meta/MetaComponents.h"

// The city meta's model, in its group order: earning in the game scene; in the home scene the
// city is made from the save, held fingers throw meta screws at the current buildable, arrivals
// fill it, a full buildable completes and after a hold the next unlocks; a finished city pays its
// reward and is replaced by the next one when the city popup next closes.
namespace ui {

// ---- earning (game scene) ----

// Once the level has loaded, with the home screen on: the level pays one meta screw per screw.
class MetaScrewCountSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<board::ScrewComponent> screws{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaScrewRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, ScrewCountComponent> levels{this};
    void OnUpdate(float deltaTime) override;
};

// ---- city set-up and progress (home scene) ----

class MetaInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<MetaWorldComponent> worlds{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaCitySpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaCitySpawnComponent> requests{this};
    Ravi::Ecs::Query<MetaWorldComponent, Ravi::Ecs::ViewRef<engine::Transform>> worlds{this};
    void OnUpdate(float deltaTime) override;
};

class MetaCityDestroySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaCityDestroyComponent> requests{this};
    void OnUpdate(float deltaTime) override;
};

class MetaCityOpenSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaCityComponent, OpenCityComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

class MetaCityCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<CloseCityComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

// Restores the city from the save. The saved buildable index is clamped to the city's count.
class MetaCityInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent> cities{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaBuildableActivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<MetaBuildableComponent, ActivateBuildableComponent> requests{this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

class MetaBuildableDeactivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<DeactivateBuildableComponent> requests{this};
    void OnUpdate(float deltaTime) override;
};

// Spending by holding: a steady hold fills any buildable in buildingCompleteDuration seconds.
class MetaValueAddSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<MetaUiComponent> popups{this};
    Ravi::Ecs::Query<SentScrewsComponent> sent{this};
    Ravi::Ecs::Query<MetaBuildableComponent, ActiveBuildableComponent> active{this};
    Ravi::Ecs::Query<AddMetaValue> adds{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    float accumulator() const { return accumulator_; }

private:
    float accumulator_ = 0;
};

// Throws the frame's whole screws, never more than the buildable still needs nor more than the
// player owns beyond those already in flight.
class MetaScrewSendSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<AddMetaValue> adds{this};
    Ravi::Ecs::Query<SentScrewsComponent> sent{this};
    Ravi::Ecs::Query<MetaWorldComponent, Ravi::Ecs::ViewRef<engine::Transform>> worlds{this};
    Ravi::Ecs::Query<MetaBuildableComponent, ActiveBuildableComponent, BuildableProgressComponent,
                     Ravi::Ecs::ViewRef<engine::Transform>>
        active{this};
    void OnUpdate(float deltaTime) override;
};

class ScrewReceiveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewReachedComponent> arrivals{this};
    Ravi::Ecs::Query<SentScrewsComponent> sent{this};
    Ravi::Ecs::Query<MetaBuildableComponent, ActiveBuildableComponent, ReceivedScrewsComponent,
                     BuildableProgressComponent>
        active{this};
    void OnUpdate(float deltaTime) override;
};

class FinishCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaBuildableComponent, ActiveBuildableComponent, BuildableProgressComponent> buildables{
        this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent> cities{this};
    Ravi::Ecs::Query<MetaBuildableComponent> unfinished{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class OnFinishActionsSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaBuildableComponent, FinishedComponent> buildables{this};
    Ravi::Ecs::Query<MetaCityComponent, FinishedComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

class DelayCountSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<UpdateDelayComponent> delays{this};
    void OnUpdate(float deltaTime) override;
};

class OpenNextBuildableSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

class OpenNextCitySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<MetaWorldComponent, UpdateCityComponent> worlds{this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent> cities{this};
    void OnUpdate(float deltaTime) override;
};

class MetaCityRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<MetaCityComponent, ActiveCityComponent, CompletedComponent> cities{this};
    Ravi::Ecs::Query<MetaWorldComponent> worlds{this};
    void OnUpdate(float deltaTime) override;

private:
    float timer_ = 0;
};

// The meta world's city list, when there is a usable one (the first meta world's).
const MetaCityListSO* UsableCityList(Ravi::Ecs::Query<MetaWorldComponent>& worlds);

} // namespace ui

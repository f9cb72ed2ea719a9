/*
 * Declares the update systems that show the state of the city meta; each names the entities it
 * works on through its queries and takes its turn in OnUpdate. The systems hold no reference to
 * one another, so what they share travels on components: BuildableProgressComponent is asked for
 * by both the visual apply and the label system, and MetaBuildableHeightComponent by the height
 * and the label system. An entity has to carry every component a query lists to be matched, so
 * adding or removing one moves it between systems.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "engine/Transform.h"
#include "ui/meta/MetaComponents.h"
#include "ui/meta/MetaSystems.h"

// What the player sees of the city meta: the popup and its button, the buildings rising with
// their fill, the unlock pop and the wobble, the thrown screws, the floating label of screws still
// needed, the random tint of decorations, and the screws a won level earned.
namespace ui {

class MetaUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<MetaUiComponent> popups{this};
    // Needs MetaUiInitComponent on top of what popups lists, so by these lists a popup entity
    // turns up here only after that component was added to it.
    Ravi::Ecs::Query<MetaUiComponent, MetaUiInitComponent> setUp{this};
    Ravi::Ecs::Query<MetaUiComponent> fresh{this};
    Ravi::Ecs::Query<MetaOpenButtonComponent, Ravi::Ecs::ViewRef<engine::Transform>> buttons{this};
    Ravi::Ecs::Query<MetaScrewDisplayComponent> counters{this};
    Ravi::Ecs::Query<SentScrewsComponent> sent{this};
    Ravi::Ecs::Query<MetaCityComponent> incompleteCities{this};
    Ravi::Ecs::Query<MetaBuildableComponent> incompleteBuildables{this};
    // Also asks for a Transform, so by the lists alone a world entity without one can be found
    // through metaWorlds but not here.
    Ravi::Ecs::Query<MetaWorldComponent, Ravi::Ecs::ViewRef<engine::Transform>> worlds{this};
    Ravi::Ecs::Query<MetaWorldComponent> metaWorlds{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaMaterialHeightSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaBuildableComponent, MetaBuildableHeightComponent> buildables{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaVisualsUpdaterInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaBuildableComponent> buildables{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class MetaVisualApplySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaBuildableComponent, BuildableProgressComponent, VisualUpdaterComponent> buildables{
        this};
    void OnUpdate(float deltaTime) override;
};

class MetaWobbleSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<WobbleComponent, Ravi::Ecs::ViewRef<engine::Transform>> starting{this};
    // The list of starting plus WobbleInitComponent: that component is what tells a wobble already
    // set up from one that has just been asked for.
    Ravi::Ecs::Query<WobbleComponent, WobbleInitComponent, Ravi::Ecs::ViewRef<engine::Transform>> running{
        this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class ParticleSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MetaWorldComponent, Ravi::Ecs::ViewRef<engine::Transform>> worlds{this};
    void OnUpdate(float deltaTime) override;
};

class ParticleThrowSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ThrowableParticleComponent, Ravi::Ecs::ViewRef<engine::Transform>> particles{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class RandomColorSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RandomColorReceiverComponent, Ravi::Ecs::ViewRef<engine::Transform>> receivers{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class BuildableProgressDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<BuildableProgressDisplayComponent, Ravi::Ecs::ViewRef<engine::Transform>> labels{this};
    Ravi::Ecs::Query<BuildableProgressDisplayPivotComponent, Ravi::Ecs::ViewRef<engine::Transform>> pivots{
        this};
    // All five must be present at once. Their order is also the order in which a ForEach callback
    // receives them, so reordering the list means changing the callbacks with it.
    Ravi::Ecs::Query<MetaBuildableComponent, ActiveBuildableComponent, BuildableProgressComponent,
                     MetaBuildableHeightComponent, Ravi::Ecs::ViewRef<engine::Transform>>
        active{this};
    void OnUpdate(float deltaTime) override;
};

// Game scene: the success screen's earned-screws line.
struct MetaScrewLineSetTag {};
class MetaScrewRewardDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<MetaScrewDisplayComponent> lines{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // These three live in the system and not on an entity, so they carry over from one OnUpdate to
    // the next and last as long as the system object does.
    bool won_ = false;
    bool shown_ = false;
    int amount_ = 0;
};

} // namespace ui

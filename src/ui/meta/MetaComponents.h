#pragma once
#include "common/items/ItemType.h"
#include "common/json/JsonFields.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The city meta: meta screws earned by winning levels are thrown, by holding a finger down on the
// city popup, into the current city's buildables; a full buildable completes and the next one
// unlocks; a finished city pays its reward and the next city replaces it.
namespace ui {

class BuildingGraphic;
class MetaBuildableProvider;

// ---- designer data ----

// One reward line of a city, by item kind (resolved against the reward assets when paid).
struct CityRewardLine {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    int amount = 0;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("amount", s.amount);
    }
};

struct CityModule {
    std::string name;
    common::JsonTemplateRef cityPrefab; // a template whose root has a MetaCityProvider
    std::vector<CityRewardLine> rewardDataList;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("name", s.name);
        v("cityPrefab", s.cityPrefab);
        v("rewardDataList", s.rewardDataList);
    }
};

// The cities in play order. `valid` is false when the list was refused at load (no city, a city
// without a template, or a buildable of value 0 or less): the city meta then stays hidden.
struct MetaCityListSO {
    std::vector<CityModule> list;
    bool valid = false;
    template <class Self, class V> static void Fields(Self& s, V&& v) { v("list", s.list); }

    // Reads and checks the list at an asset path; kept for the process. A refused list is logged.
    static std::shared_ptr<const MetaCityListSO> Load(const std::string& path);
    // The checks of Load on a list already read; logs why it is refused.
    static bool Check(const MetaCityListSO& list, const std::string& source);
};

// ---- scene components ----

struct MetaWorldComponent {
    std::shared_ptr<const MetaCityListSO> citiList;
};

struct MetaCityComponent {
    std::vector<engine::Handle<MetaBuildableProvider>> buildableProviders;
    bool hasOnFinishParticle = false;
    engine::Handle<engine::GameObject> onFinishParticle;
};

struct MetaBuildableComponent {
    int id = 0;
    int value = 1;
    std::vector<engine::Handle<BuildingGraphic>> renderers;
    engine::Handle<engine::GameObject> parent;
    bool hasOnCompleteParticle = false;
    engine::Handle<engine::GameObject> onCompleteParticle;
    bool hasFinishedObjectsGroup = false;
    engine::Handle<engine::GameObject> finishedObjects;
    bool hasAnimator = false;
    engine::Handle<engine::Animator> animator;
};

// ---- run-time records ----

struct SentScrewsComponent {
    int amount = 0;
};
struct WorldInitComponent {};
struct MetaCitySpawnComponent {
    common::JsonTemplateRef cityPrefab;
};
struct OpenCityComponent {};
struct ActiveCityComponent {};
struct CityInitComponent {};
struct CloseCityComponent {};
struct MetaCityDestroyComponent {
    ecs::Entity cityEntity;
    float delay = 0;
};
struct UpdateCityComponent {};
struct ActivateBuildableComponent {};
struct ActiveBuildableComponent {};
struct DeactivateBuildableComponent {};
struct ReceivedScrewsComponent {
    int amount = 0;
};
struct BuildableProgressComponent {
    int currentValue = 0;
    int valueLeft = 0;
};
struct FinishedComponent {
    float time = 0;
};
struct CompletedComponent {};
struct UpdateDelayComponent {
    float time = 0;
};
struct AddMetaValue {
    int value = 0;
};
struct ScrewReachedComponent {};
// On the level entity of the game scene: the meta screws a win pays.
struct ScrewCountComponent {
    int amount = 0;
};

// ---- events ----

struct OpenMetaUiEvent : Ravi::Ecs::IEvent {};
struct CloseMetaUiEvent : Ravi::Ecs::IEvent {};
struct HideMetaUiElement : Ravi::Ecs::IEvent {};
struct CityCompletedEvent : Ravi::Ecs::IEvent {
    int index = 0;
};

// ---- visuals ----

struct MetaUiComponent {
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> continueParent;
    engine::Handle<engine::GameObject> buildParent;
    engine::Handle<engine::Text> labelText;
};
struct MetaUiInitComponent {};
struct MetaOpenButtonComponent {
    engine::Handle<engine::GameObject> notificationBadge;
};
struct MetaScrewDisplayComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::Text> text;
};
struct MetaBuildableHeightComponent {
    float low = 0;
    float high = 1;
    float scale = 1;
};
struct HeightBoundsSetComponent {};
// What a buildable's drawing reads each frame: its height bounds and its fill (0 … 1).
struct FillBlock {
    engine::Vec2 heightBounds{0, 1};
    float progress = 0;
};
struct VisualUpdaterComponent {
    std::vector<FillBlock> blocks;
};
struct WobbleComponent {
    float duration = 0;
};
struct WobbleInitComponent {};
struct BuildableProgressDisplayComponent {
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::Animator> animator;
};
struct BuildableProgressDisplayPivotComponent {};
struct ThrowableParticleComponent {
    std::function<void()> onFinishAction;
    engine::Vec3 centerPosition{};
    engine::Vec3 relativeStartPos{};
    engine::Vec3 relativeTargetPos{};
    engine::Vec3 rotationFactor{};
    float duration = 0;
    float time = 0;
};
struct RandomColorReceiverComponent {};
struct ColorSetComponent {};
struct MetaScrewRewardDisplayComponent {
    engine::Handle<engine::Text> rewardAmountText;
};

struct SpawnThrowableParticle : Ravi::Ecs::IEvent {
    Ravi::TemplateRef prefab;
    engine::Vec3 position{};
    engine::Vec3 targetPosition{};
    float heightOffset = 0;
    float positionRandomFactor = 0;
    float duration = 0;
    float durationRandomFactor = 0;
    std::function<void()> onFinishAction;
};

// ---- providers ----

class MetaWorldProvider final : public Ravi::Ecs::Provider<MetaWorldComponent> {
public:
    using Provider::Provider;
};
class MetaCityProvider final : public Ravi::Ecs::Provider<MetaCityComponent> {
public:
    using Provider::Provider;
    // Each buildable's id becomes its place in buildableProviders.
    void SetCityIds();
};
class MetaBuildableProvider final : public Ravi::Ecs::Provider<MetaBuildableComponent> {
public:
    using Provider::Provider;
};
class MetaUiProvider final : public Ravi::Ecs::Provider<MetaUiComponent> {
public:
    using Provider::Provider;
    void CloseMetaUi();
};
class MetaOpenButtonProvider final : public Ravi::Ecs::Provider<MetaOpenButtonComponent> {
public:
    using Provider::Provider;
    void Open();
};
class MetaScrewDisplayProvider final : public Ravi::Ecs::Provider<MetaScrewDisplayComponent> {
public:
    using Provider::Provider;
};
class MetaBuildableHeightProvider final : public Ravi::Ecs::Provider<MetaBuildableHeightComponent> {
public:
    using Provider::Provider;
};
class BuildableProgressDisplayProvider final : public Ravi::Ecs::Provider<BuildableProgressDisplayComponent> {
public:
    using Provider::Provider;
};
class BuildableProgressDisplayPivotProvider final
    : public Ravi::Ecs::Provider<BuildableProgressDisplayPivotComponent> {
public:
    using Provider::Provider;
};
class ThrowableParticleProvider final : public Ravi::Ecs::Provider<ThrowableParticleComponent> {
public:
    using Provider::Provider;
};
class RandomColorReceiverProvider final : public Ravi::Ecs::Provider<RandomColorReceiverComponent> {
public:
    using Provider::Provider;
};
class MetaScrewRewardDisplayProvider final : public Ravi::Ecs::Provider<MetaScrewRewardDisplayComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the city meta's providers and drawings.
void RegisterMetaTypes();

} // namespace ui

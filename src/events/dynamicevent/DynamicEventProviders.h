/*
 * Gives the event's components class types that GetComponent can find on a scene object, which is
 * how the systems get from an instantiated template to its entity and component value. A system
 * creates the instance, asks it for the provider and sets the view through it. Some classes add no
 * method and serve just for that lookup.
 */
#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/dynamicevent/DynamicEventComponents.h"

#include <string>
#include <vector>

// The Dynamic Event's scene behaviours on its templates.
namespace GameEvents::DynamicEvent {

class DynamicEventIconProvider final : public Ravi::Ecs::Provider<DynamicEventIconComponent> {
public:
    // The home handler calls this right after placing the icon. A Locked event gets its icon too,
    // but no start popup is requested for it.
    void SetLocked(bool isLocked);
    void Start() override;
};

class DynamicEventStartPopUpProvider final : public Ravi::Ecs::Provider<DynamicEventStartPopUpComponent> {
public:
    void Start() override;
};

// The start popup's play button starts the next level, even with the popup open.
class DynamicEventReadyPanelProvider final : public Ravi::Ecs::Provider<DynamicEventReadyPanelComponent> {
public:
    void ClickedPlayHandler();
    void Start() override;
};

class DynamicEventStartedPanelProvider final : public Ravi::Ecs::Provider<DynamicEventStartedPanelComponent> {
};

class DynamicEventMenuProvider final : public Ravi::Ecs::Provider<DynamicEventMenuComponent> {
public:
    void Start() override;
};

class DynamicEventScrollViewProvider final : public Ravi::Ecs::Provider<DynamicEventScrollViewComponent> {};

class DynamicEventScrollItemProvider final : public Ravi::Ecs::Provider<DynamicEventScrollItemComponent> {
public:
    // A road with a single step gets both flags true, since step 0 is then the first and the last.
    void SetRoads(bool isTop, bool isBottom);
    // step counts from one while the save's index counts from zero: with lastUnlockedRewardIndex
    // 1, steps 1 and 2 are collected and step 3 is current. rewardText is empty for a chest.
    void SetView(int step, bool isCollected, const std::string& rewardSprite, const std::string& rewardText,
                 const Reward::ChestSO* chest, bool isCurrent);
    void SetChestRewards(std::vector<Reward::RewardData> rewards);
};

class DynamicEventProgressDisplayProvider final
    : public Ravi::Ecs::Provider<DynamicEventProgressDisplayComponent> {
public:
    void Start() override;
};

class DynamicEventIconProgressDisplayProvider final
    : public Ravi::Ecs::Provider<DynamicEventIconProgressDisplayComponent> {};

// One screw burst: each particle's landing is counted, and the burst goes after the last one.
class DynamicEventScrewRewardParticleProvider final
    : public Ravi::Ecs::Provider<DynamicEventScrewRewardParticleComponent> {
public:
    void ParticleArrived();
    void LastParticleArrived();
    void Start() override;
};

class DynamicEventFailContentProvider final : public Ravi::Ecs::Provider<DynamicEventFailContentComponent> {
public:
    void Start() override;
};

void RegisterDynamicEventProviderTypes();

} // namespace GameEvents::DynamicEvent

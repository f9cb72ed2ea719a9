#pragma once
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <string>
#include <vector>

// Reward popups: what any feature puts on a new entity to show rewards (granted when the player
// claims them), and the states a popup goes through.
namespace ui {

class RewardUIObject;

// ---- requests ----
struct RewardPopupRequestComponent {
    std::vector<Reward::RewardData> rewardDataList;
    std::string pendingId =
        {}; // pending in the save already under this id (a store bundle); else recorded here
};
struct RewardPopupRequestWithChestComponent {
    const Reward::ChestSO* chest = nullptr;
    std::vector<Reward::RewardData> rewardDataList;
    std::string pendingId =
        {}; // pending in the save already under this id (a chest reached); else recorded here
};
struct RewardPopupRequestCityCompletedComponent {
    std::vector<Reward::RewardData> rewardDataList;
    std::string cityName;
};

// ---- on the popup's entity ----

// RewardPopupProvider: where the reward widgets go, the tap hint, and the seconds until the rewards
// show and until the popup may be claimed.
struct RewardPopupComponent {
    engine::Handle<engine::RectTransform> rewardParent;
    engine::Handle<engine::GameObject> tapToClaim;
    float rewardDelay = 0.3f;
    float claimDelay = 0.8f;
};
// RewardPopupChestProvider, on the chest popup: the seconds until the chest shows, and where.
struct RewardPopupChestComponent {
    float delay = 0.3f;
    engine::Handle<engine::Transform> chestCreatePoint;
};
// RewardPopupCityCompletedProvider: the city's name label.
struct RewardPopupCityCompletedComponent {
    engine::Handle<engine::Text> text;
};

struct RewardDataListComponent {
    std::vector<Reward::RewardData> rewardDataList;
    std::string pendingId = {}; // the popup's pending reward in the save, which its claim grants
};
struct RewardPopupChestHolderComponent {
    const Reward::ChestSO* chest = nullptr;
};
// The widgets, in reward order.
struct RewardPopupSetComponent {
    std::vector<engine::Handle<RewardUIObject>> rewardUIObjects;
};
struct RewardPopupOpenDelayComponent {
    float delay = 0;
};
struct RewardPopupClaimDelayComponent {
    float delay = 0;
};
struct RewardPopupCanClaimComponent {};
struct RewardPopupClaimTag {};

class RewardPopupProvider final : public Ravi::Ecs::Provider<RewardPopupComponent> {
public:
    using Provider::Provider;
};
class RewardPopupChestProvider final : public Ravi::Ecs::Provider<RewardPopupChestComponent> {
public:
    using Provider::Provider;
};
class RewardPopupCityCompletedProvider final : public Ravi::Ecs::Provider<RewardPopupCityCompletedComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the popup providers and the widget behaviours.
void RegisterRewardPopupTypes();

} // namespace ui

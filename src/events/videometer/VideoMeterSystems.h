/*
 * Declares the update systems that run the video meter together without calling one another here:
 * each finds the run through a query naming VideoMeterEventComponent, and takes saved data,
 * prefabs, rewards or settings from injected holders. A popup's or icon's situation is expressed
 * as extra components on its entity, such as a click, an animation under way or finished, or a
 * successful reward. The queries of each system therefore state which situations it reacts to.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/videometer/VideoMeter.h"
#include "events/videometer/VideoMeterComponents.h"
#include "services/ads/AdsWrapper.h"

#include <vector>

// The Video Meter on the home screen: the run started and the icon placed at the scene's start,
// the popup opening once per run by itself and on a tap of the icon, the bar built from its stops,
// the videos that move it, and each stop's reward.
namespace GameEvents::VideoMeter {

// The meter's popup through the queue at the event's priority; with Open the popup marks the
// run's automatic opening as done once it is made.
void RequestVideoMeterPopup(ecs::World& world, const Ravi::PrefabHolder& prefabs, const VideoMeter& meter,
                            Ravi::DataManager& dataManager, Ravi::Ecs::PopupRequestType type);

// Overrides OnAwake alone, so what this class adds for a run happens once at start-up and not per
// frame; later status changes are matched by the changes query of VideoMeterIconSystem.
class VideoMeterEventSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<VideoMeterEventComponent, Ravi::GameEventStatusComponent> events{this};
    void OnAwake() override;
};

// The one system here that is given the ads wrapper, so a request to show a video belongs in this
// class.
class VideoMeterPopupButtonSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<services::AdsWrapper> ads{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<VideoMeterEventComponent> events{this};
    // A popup carrying both click components matches this query and closes in the same frame, so
    // OnUpdate has to cope with both for one entity.
    Ravi::Ecs::Query<VideoMeterPopupComponent, VideoMeterRewardedClickComponent> watches{this};
    Ravi::Ecs::Query<VideoMeterPopupComponent, VideoMeterCloseClickComponent> closes{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class VideoMeterIconSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<VideoMeterEventComponent> events{this};
    Ravi::Ecs::Query<VideoMeterEventComponent, Ravi::GameEventStatusChangeComponent> changes{this};
    Ravi::Ecs::Query<VideoMeterIconComponent> icons{this};
    Ravi::Ecs::Query<VideoMeterIconComponent, VideoMeterIconClickComponent> clicks{this};
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class VideoMeterPopUpCreateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    // The leading :: names the global Setting class, whatever the enclosing namespaces declare
    // under that name.
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<VideoMeterEventComponent> events{this};
    // Only the popup component is listed, so the query's types alone do not tell a new popup from
    // one already built.
    Ravi::Ecs::Query<VideoMeterPopupComponent> newPopups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

class VideoMeterPopUpAnimSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<VideoMeterEventComponent> events{this};
    Ravi::Ecs::Query<VideoMeterPopupComponent, VideoMeterPopUpAnimStartedTag> moving{this};
    // These types are a superset of those of moving, so a popup that has arrived still matches
    // moving for as long as it keeps the started tag.
    Ravi::Ecs::Query<VideoMeterPopupComponent, VideoMeterPopUpAnimStartedTag, VideoMeterPopUpAnimFinishedTag>
        arrived{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

class VideoMeterRewardSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<::Setting> setting{this};
    Ravi::Ecs::Query<VideoMeterEventComponent> events{this};
    Ravi::Ecs::Query<VideoMeterIconComponent> icons{this};
    Ravi::Ecs::Query<VideoMeterPopupComponent, VideoMeterRewardSuccessComponent> successes{this};
    // Lists the popup component alone and so overlaps successes: a popup with a reward success is
    // matched by both queries.
    Ravi::Ecs::Query<VideoMeterPopupComponent> unchecked{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<ecs::Entity> done_;
};

} // namespace GameEvents::VideoMeter

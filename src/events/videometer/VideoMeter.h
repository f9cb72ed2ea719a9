#pragma once
#include "common/events/GameEventSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"

#include <vector>

// The Video Meter: each rewarded video watched from its popup moves a bar forward; the videos a
// stop costs pay that stop's reward. The meter ends for a run when its last stop is paid.
namespace GameEvents::VideoMeter {

// One stop on the bar: its reward (an item kind and an amount), the videos it costs counted from
// the previous stop, and its place on the bar (0 .. 1); the other two are derived from the places.
struct VideoMeterRewardData {
    Ravi::PendingItem reward;
    int videoCost = 0;
    float progressRateValue = 0;
    float progressRateDiff = 0;  // progressRateValue minus the previous stop's (the first: its own)
    float progressStartRate = 0; // the previous stop's progressRateValue (the first: 0)

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("reward", s.reward);
        v("videoCost", s.videoCost);
        v("progressRateValue", s.progressRateValue);
    }
};

class VideoMeter final : public Ravi::GameEventSO {
public:
    common::JsonTemplateRef iconPrefab;
    std::vector<VideoMeterRewardData> rewardDataList;

    int rewardDataCount() const { return static_cast<int>(rewardDataList.size()); }

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    // The derived rates of every stop from the places (done when the designer data is read).
    void CalculateProgressBarDifferance();
    // Where the bar stands with localCount of stop index's videos watched; past the last stop, full.
    float GetRewardProgressBarRate(int index, int localCount) const;
    // The videos from the first stop to stop index, that one included: the number its piece shows.
    int StepInfo(int index) const;
    Reward::RewardData RewardAt(int index, const Reward::RewardHolder* rewards) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::VideoMeterEventData> data_;
};

void RegisterVideoMeterTypes();

} // namespace GameEvents::VideoMeter

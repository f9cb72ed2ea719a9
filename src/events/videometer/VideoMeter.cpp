/*
 * Holds the meter's designer data and answers where the bar stands, how many videos lead to a stop
 * and what the stop pays. ReadOwnFields loads the stops and derives each one's start and length on
 * the bar. GetRewardProgressBarRate depends on those derived values, so
 * CalculateProgressBarDifferance has to run again after a place changes. Validate reports bad
 * stops, and the lookups still handle indexes outside the list themselves.
 */
#include "events/videometer/VideoMeter.h"

#include "common/data/DataManager.h"
#include "ecs/framework/World.h"
#include "events/videometer/VideoMeterComponents.h"

#include <algorithm>

namespace GameEvents::VideoMeter {

const Ravi::IGameEventData& VideoMeter::GetEventData(Ravi::DataManager& dataManager) const {
    // One member is rebound on each call, so the returned reference follows the DataManager passed
    // last and must not outlive this asset.
    data_.Bind(&dataManager.GameData.videoMeterEventData);
    return data_;
}

void VideoMeter::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The entity gets a plain pointer to this asset, which therefore has to outlive the component.
    world.GetPool<VideoMeterEventComponent>().Set(entity, {this});
}

bool VideoMeter::IsShowFailContent(Ravi::DataManager&) const {
    return false;
}

void VideoMeter::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    // A field absent from the document keeps its present value; the rates are derived again in
    // either case.
    if (const auto it = document.find("iconPrefab"); it != document.end())
        common::ReadJson(*it, iconPrefab, path.Key("iconPrefab"));
    if (const auto it = document.find("rewardDataList"); it != document.end())
        common::ReadJson(*it, rewardDataList, path.Key("rewardDataList"));
    CalculateProgressBarDifferance();
}

void VideoMeter::CalculateProgressBarDifferance() {
    float previous = 0;
    for (auto& stop : rewardDataList) {
        // Places 0.2, 0.5 and 1 give starts 0, 0.2 and 0.5 and lengths 0.2, 0.3 and 0.5.
        stop.progressStartRate = previous;
        stop.progressRateDiff = stop.progressRateValue - previous;
        previous = stop.progressRateValue;
    }
}

void VideoMeter::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("rewardDataList", rewardDataList.size());
    float previous = 0;
    for (std::size_t i = 0; i < rewardDataList.size(); ++i) {
        const auto& stop = rewardDataList[i];
        const std::string field = "rewardDataList[" + std::to_string(i) + "]";
        // The bar's rate divides by the cost.
        if (stop.videoCost <= 0) validation.Refuse(field + ".videoCost", "must be at least 1");
        if (stop.reward.amount <= 0) validation.Refuse(field + ".reward.amount", "is not positive");
        // Written as a negated condition so that NaN, which fails every comparison, is refused
        // too. The first stop is compared with 0 and so cannot lie at the bar's left end.
        if (!(stop.progressRateValue > previous && stop.progressRateValue <= 1.f))
            validation.Refuse(field + ".progressRateValue", "must lie past the previous stop and at most 1");
        previous = stop.progressRateValue;
    }
}

float VideoMeter::GetRewardProgressBarRate(int index, int localCount) const {
    if (index < 0) return 0;
    // An index equal to the count is the normal state once the last stop is paid. The bar then
    // rests at the last stop's place, which may be below 1.
    if (index >= rewardDataCount())
        return rewardDataList.empty() ? 0.f : rewardDataList.back().progressRateValue;
    const auto& stop = rewardDataList[static_cast<std::size_t>(index)];
    if (stop.videoCost <= 0) return stop.progressStartRate;
    // A stop starting at 0.2 with length 0.3 and cost 3 stands at 0.4 after 2 videos. The clamp
    // keeps a count outside 0 to 3 within the stop's own stretch.
    const float part =
        static_cast<float>(std::clamp(localCount, 0, stop.videoCost)) / static_cast<float>(stop.videoCost);
    return stop.progressStartRate + stop.progressRateDiff * part;
}

int VideoMeter::StepInfo(int index) const {
    int sum = 0;
    // Costs 1, 2 and 3 give 6 for index 2. A negative index gives 0, and one past the end gives
    // the total.
    for (int i = 0; i <= index && i < rewardDataCount(); ++i)
        sum += rewardDataList[static_cast<std::size_t>(i)].videoCost;
    return sum;
}

Reward::RewardData VideoMeter::RewardAt(int index, const Reward::RewardHolder* rewards) const {
    if (index < 0 || index >= rewardDataCount()) return {};
    const auto& line = rewardDataList[static_cast<std::size_t>(index)].reward;
    // Without a holder the amount is still returned beside a null reward, a case
    // VideoMeterProgressPiece::SetView allows for.
    return {rewards ? rewards->Get(line.type) : nullptr, line.amount};
}

void RegisterVideoMeterTypes() {
    Ravi::RegisterGameEventKind("VideoMeter", [] { return std::make_unique<VideoMeter>(); });
}

} // namespace GameEvents::VideoMeter

/*
 * Writes the short label of a reward line and merges lines that share an asset. Both label
 * functions go through Text and differ only in whether an amount of 1 is shown; infinite lives
 * pass on to GetTimeString.
 */
#include "common/rewards/RewardUtility.h"

#include <algorithm>

namespace Reward::RewardUtility {
namespace {

std::string Text(const RewardData& data, bool excludeOnes) {
    if (!data.reward) return {};
    switch (data.reward->type) {
    case Ravi::ItemType::InfiniteHealth:
        return GetTimeString(data.rewardAmount);
    case Ravi::ItemType::NoAds:
        return {};
    case Ravi::ItemType::Coin:
        return std::to_string(data.rewardAmount);
    default:
        // Only an amount of exactly 1 is left out; 0 still reads "x0".
        return excludeOnes && data.rewardAmount == 1 ? std::string()
                                                     : "x" + std::to_string(data.rewardAmount);
    }
}

} // namespace

std::string GetRewardText(const RewardData& data) {
    return Text(data, false);
}

std::string GetRewardTextExcludingOnes(const RewardData& data) {
    return Text(data, true);
}

std::string GetTimeString(int minutes) {
    constexpr int kDay = 1440;
    if (minutes < 60) return std::to_string(minutes) + "m";
    if (minutes >= kDay) {
        // 1500 minutes leave 60 past the day and read "1d 1h"; 1470 leave 30, which is no full
        // hour, and read "1d".
        const int hours = minutes % kDay / 60;
        return std::to_string(minutes / kDay) + "d" + (hours >= 1 ? " " + std::to_string(hours) + "h" : "");
    }
    const int rest = minutes % 60;
    return std::to_string(minutes / 60) + "h" + (rest > 0 ? " " + std::to_string(rest) + "m" : "");
}

void RewardSimplification(std::vector<RewardData>& rewards) {
    std::vector<RewardData> merged;
    merged.reserve(rewards.size());
    for (const RewardData& line : rewards) {
        // Lines match by asset pointer, not by item kind: two assets of one kind stay apart, while
        // lines without an asset merge into one.
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const RewardData& m) { return m.reward == line.reward; });
        if (same == merged.end())
            merged.push_back(line);
        else
            same->rewardAmount += line.rewardAmount;
    }
    rewards = std::move(merged);
}

} // namespace Reward::RewardUtility

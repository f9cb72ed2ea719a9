#pragma once
#include "common/rewards/RewardTypes.h"

#include <string>
#include <vector>

namespace Reward::RewardUtility {

// Infinite lives as a time (GetTimeString), no-ads as nothing, coins as the amount, every other
// kind as "x" and the amount (x3). A line without its asset gives the empty text.
std::string GetRewardText(const RewardData& data);
// The same, but the "x" kinds give the empty text for an amount of 1.
std::string GetRewardTextExcludingOnes(const RewardData& data);
// 45m; 2h, 1h 30m; from a day on 1d, 1d 2h (leftover minutes are dropped).
std::string GetTimeString(int minutes);
// Merges, in place, the lines that share an asset by summing their amounts, keeping the order in
// which each asset first appears.
void RewardSimplification(std::vector<RewardData>& rewards);

} // namespace Reward::RewardUtility

/*
 * Builds the coin price list in two stages: LoadFromFile reads the designer's asset, then instance
 * lays RemoteManager's text over it, so the remote values have to be loaded by then. Both stages
 * run the checks of Problems, but an asset is logged and partly repaired while a faulty remote
 * result is dropped whole. Both end in RebuildLookup, because Get goes through lookup_, which
 * stores positions in prices and is stale after a change to that vector until it is rebuilt.
 */
#include "common/prices/PriceList.h"

#include "common/json/JsonAssetFile.h"
#include "common/remote/RemoteManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {
namespace {

// With a list of 100, 200, 400 a count of 1 gives 200, 7 gives 400 and -1 gives 100.
int Entry(const std::vector<int>& list, int count) {
    if (list.empty()) return 0; // refused by Problems and repaired at load; kept safe all the same
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(count, 0, last))];
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems)
        text += (text.empty() ? "" : "; ") + p;
    return text;
}

void CheckCosts(const std::vector<int>& list, const char* name, std::vector<std::string>& problems) {
    if (list.empty()) problems.push_back(std::string(name) + " is empty");
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] < 0)
            problems.push_back(std::string(name) + "[" + std::to_string(i) + "] is " +
                               std::to_string(list[i]));
}

} // namespace

bool PriceList::LoadFromFile(const std::string& file) {
    const bool read = ReadDesignerAsset(file, *this, "PriceList " + file);
    Repair("PriceList " + file);
    RebuildLookup();
    return read;
}

void PriceList::Repair(std::string_view who) {
    // Collected before the defaults go in, so an empty continue list is still logged. Negative
    // costs are only logged here and stay in the list.
    const std::vector<std::string> problems = Problems(*this);
    if (!problems.empty()) engine::Log::Error(std::string(who) + ": " + Joined(problems));
    if (levelContinueCost.empty()) levelContinueCost = kDefaultContinueCost;
    if (levelContinueBombCost.empty()) levelContinueBombCost = kDefaultContinueBombCost;
}

PriceList& PriceList::instance() {
    return Prepare(Ravi::RemoteManager::PriceList());
}

PriceList& PriceList::Prepare(std::string_view remoteText) {
    if (const auto doc = Ravi::JsonConverterExtensions::ParseRemoteObject(remoteText)) {
        // Reading into a copy leaves this list untouched on a refusal. Fields the document does
        // not set keep their present values, and the checks judge the merged result.
        PriceList overwritten = *this;
        ReadJson(*doc, overwritten, JsonPath(""));
        const std::vector<std::string> problems = Problems(overwritten);
        if (problems.empty())
            *this = std::move(overwritten);
        else
            engine::Log::Error("PriceList: the remote price list is refused (" + Joined(problems) +
                               "); the asset's prices stay");
    }
    // The moved-in copy brought along the lookup of the old prices, so the positions are worked
    // out again.
    RebuildLookup();
    return *this;
}

std::vector<std::string> PriceList::Problems(const PriceList& list) {
    std::vector<std::string> problems;
    // Indexed by price type, like kPriceTypeNames and lookup_, so an entry's type must be one of
    // the named values.
    std::array<bool, kPriceTypeNames.size()> seen{};
    for (std::size_t i = 0; i < list.prices.size(); ++i) {
        const PriceModule& m = list.prices[i];
        const auto type = static_cast<std::size_t>(m.type);
        if (m.price < 0)
            problems.push_back("prices[" + std::to_string(i) + "] (" + std::string(kPriceTypeNames[type]) +
                               ") costs " + std::to_string(m.price));
        if (seen[type])
            problems.push_back("price type " + std::string(kPriceTypeNames[type]) + " is listed twice");
        seen[type] = true;
    }
    CheckCosts(list.levelContinueCost, "levelContinueCost", problems);
    CheckCosts(list.levelContinueBombCost, "levelContinueBombCost", problems);
    if (list.lifeRefillCost < 0)
        problems.push_back("lifeRefillCost is " + std::to_string(list.lifeRefillCost));
    if (list.progressionModel && (!list.levelEndRewardModel || list.levelEndRewardModel->GetMaxLevel() < 1))
        problems.push_back("progressionModel is on but levelEndRewardModel has no values");
    return problems;
}

void PriceList::RebuildLookup() {
    lookup_.fill(-1);
    for (std::size_t i = 0; i < prices.size(); ++i) {
        int& slot = lookup_[static_cast<std::size_t>(prices[i].type)];
        // Filled slots are left alone: with Gift at 10 and a later Gift at 20, Get answers 10.
        if (slot < 0) slot = static_cast<int>(i);
    }
}

int PriceList::Get(PriceType type) const {
    const auto t = static_cast<std::size_t>(type);
    // A negative enum value turns into a huge unsigned one, so this one bound covers both ends.
    if (t >= lookup_.size() || lookup_[t] < 0) return 0;
    return prices[static_cast<std::size_t>(lookup_[t])].price;
}

int PriceList::GetLevelContinueCost(int count) const {
    return Entry(levelContinueCost, count);
}

int PriceList::GetLevelContinueBombCost(int count) const {
    return Entry(levelContinueBombCost, count);
}

int PriceList::GetLevelReward(int level) const {
    if (!progressionModel) return levelEndReward;
    if (!levelEndRewardModel || levelEndRewardModel->GetMaxLevel() < 1)
        return levelEndReward; // logged at load
    // With a table of 50, 60, 70, levels 1 and 2 both give 50, because the model raises 0 to 1,
    // and level 3 gives 60.
    const float value = std::trunc(levelEndRewardModel->GetValueForLevel(level - 1));
    // The table is designer data: a value past the int range saturates.
    constexpr float kMax = 2147483520.f; // the largest float below 2^31
    // Tested before the clamp, which would let NaN through to a cast that is undefined for it.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kMax, kMax));
}

} // namespace common

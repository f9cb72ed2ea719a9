#include "services/ltv/LtvManager.h"

#include "engine/PreferenceStore.h"

#include <algorithm>
#include <memory>

namespace BrekkGames::Utils {

namespace {
std::unique_ptr<LtvManager>& Held() {
    static std::unique_ptr<LtvManager> held;
    return held;
}
} // namespace

LtvManager& LtvManager::GetInstance() {
    auto& held = Held();
    if (!held) {
        held = std::make_unique<LtvManager>();
        const auto& store = engine::CurrentPreferenceStore();
        held->LifeTimeRevenue = store.GetFloat(kRevenueKey, 0);
        held->ConversionValue = store.GetInt(kConversionValueKey, -1);
    }
    return *held;
}

void LtvManager::Reload() {
    Held().reset();
}

void LtvManager::UpdateRevenue(float rev) {
    LifeTimeRevenue += rev;
    auto& store = engine::CurrentPreferenceStore();
    store.SetFloat(kRevenueKey, LifeTimeRevenue);
    store.Flush();
}

void LtvManager::UpdateConversionValue(int conversionValue) {
    ConversionValue = conversionValue;
    auto& store = engine::CurrentPreferenceStore();
    store.SetInt(kConversionValueKey, conversionValue);
    store.Flush();
}

} // namespace BrekkGames::Utils

namespace services {

LtvMilestones EvaluateLtv(Ravi::Data& data, float ltv) {
    using BrekkGames::Utils::LtvManager;
    LtvMilestones out;
    auto& store = engine::CurrentPreferenceStore();
    const int kept = store.GetInt(LtvManager::kThresholdIndexKey, 0);
    int index =
        std::clamp(std::max(data.lastLtvIndex, kept), 0, static_cast<int>(LtvData::kThresholds.size()));
    while (index < static_cast<int>(LtvData::kThresholds.size()) &&
           LtvData::kThresholds[static_cast<std::size_t>(index)] <= ltv)
        out.thresholds.push_back(index++);
    data.lastLtvIndex = index;
    if (index != kept) store.SetInt(LtvManager::kThresholdIndexKey, index);
    for (std::size_t i = 0; i < LtvData::kIntervals.size(); ++i) {
        const auto& w = LtvData::kIntervals[i];
        if (ltv < w.min || ltv > w.max) continue;
        auto& done = data.intervalLtvIndexList;
        if (std::find(done.begin(), done.end(), static_cast<int>(i)) == done.end()) {
            done.push_back(static_cast<int>(i));
            out.interval = static_cast<int>(i);
        }
        break; // the first window holding the sum
    }
    return out;
}

} // namespace services

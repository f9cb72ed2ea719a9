#pragma once
#include "common/save/Data.h"

#include <array>
#include <vector>

// The install's lifetime advertising revenue in US dollars, kept in the preference store apart
// from the save, and the milestones reported as it grows.
namespace BrekkGames::Utils {

class LtvManager {
public:
    static constexpr const char* kRevenueKey = "LtvManagerltv_storage_key";
    static constexpr const char* kConversionValueKey = "LtvManagercv_history";
    // How many thresholds were reported, kept beside the sum: a save reset does not report
    // passed milestones again.
    static constexpr const char* kThresholdIndexKey = "LtvManagerltv_index_key";

    static LtvManager& GetInstance();
    // Reads the store again (tests, a new preference store).
    static void Reload();

    float LifeTimeRevenue = 0;
    int ConversionValue = -1;

    // Adds the revenue and writes the sum at once.
    void UpdateRevenue(float rev);
    void UpdateConversionValue(int conversionValue);
};

} // namespace BrekkGames::Utils

namespace services {

struct LtvData {
    static constexpr std::array<float, 22> kThresholds{0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f,
                                                       0.75f, 1.f,  1.5f,  2.f,  2.5f,  3.f,  3.5f, 4.f,
                                                       5.f,   6.f,  7.f,   8.f,  9.f,   10.f};
    struct Interval {
        float min, max; // both included
    };
    static constexpr std::array<Interval, 4> kIntervals{
        {{0.15f, 0.2f}, {0.6f, 0.7f}, {1.6f, 1.7f}, {2.4f, 2.5f}}};
    static float GetLTV() { return BrekkGames::Utils::LtvManager::GetInstance().LifeTimeRevenue; }
};

// What one evaluation reports: the thresholds passed since the last (ascending) and the window
// entered, if any.
struct LtvMilestones {
    std::vector<int> thresholds;
    int interval = -1;
};

// Reports every threshold at or below ltv not reported yet (by the save's index and the one kept
// beside the sum, whichever is further) and the first window holding ltv when not reported yet;
// moves both indexes on. The caller saves.
LtvMilestones EvaluateLtv(Ravi::Data& data, float ltv);

} // namespace services

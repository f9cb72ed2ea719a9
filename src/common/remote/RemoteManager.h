#pragma once
#include <limits>
#include <string>
#include <string_view>

namespace Ravi {

// The remote-configuration values with their built-in defaults, in reading order.
struct RemoteValues {
    int InterstitialIntervalTime = 60;
    int InterstitialLevelFrequency = 2;
    int FirstInterstitialLevel = 20;
    int FirstInterstitialHour = 0;
    int RateUsLevel = 8;
    int FirstRwClaimLevel = 15;
    std::string DifficultySetting;
    std::string PriceList;
    std::string IapProductData;
    std::string LevelList;
    std::string LevelLoopList;
    bool InfiniteHealth = true;
    std::string HardLevelList;
    std::string HardLevelLoopList;
    bool InterstitialFailShow = true;
    bool BannerEnabled = true;
    bool HomeEnabled = true;
    int FirstHomeOpenLevel = 10;
    std::string GameEventList;
    std::string GameEventData;
    int GameEventStartLoopDay = 0;
    std::string TimerLevelList;
    std::string TimerLevelLoopList;
    bool AudioSettingsReset = true;
    bool FailOfferEnabled = true;
    int SessionDelay = 10;
    int BurgerFestRewardHolder = 0;
    int CatFestRewardHolder = 0;
    bool ForthOfJulyEnabled = false;

    bool operator==(const RemoteValues&) const = default;
};

// Where a whole-number value must lie; one outside falls back to its default above.
struct RemoteRange {
    int RemoteValues::*field;
    int min;
    int max = std::numeric_limits<int>::max();
};

// Our ranges, not the store's: the interstitial frequency and the rate-us level from 1, the
// other numbers from 0 (a level of 0: from the start). The first interstitial level has none;
// stored values below 1 are kept for it as they are.
inline constexpr RemoteRange kRemoteRanges[] = {
    {&RemoteValues::InterstitialIntervalTime, 0}, {&RemoteValues::InterstitialLevelFrequency, 1},
    {&RemoteValues::FirstInterstitialHour, 0},    {&RemoteValues::RateUsLevel, 1},
    {&RemoteValues::FirstRwClaimLevel, 0},        {&RemoteValues::FirstHomeOpenLevel, 0},
    {&RemoteValues::GameEventStartLoopDay, 0},    {&RemoteValues::SessionDelay, 0},
    {&RemoteValues::BurgerFestRewardHolder, 0},   {&RemoteValues::CatFestRewardHolder, 0},
};

// Remote-configuration values with their built-in defaults, read once at start from a
// key -> value JSON document standing in for the publisher's remote store, then read
// by the rest of the game process-wide. A missing key keeps the default; a value of the
// wrong kind or outside its range in kRemoteRanges keeps it too and logs a line.
class RemoteManager {
public:
    using Values = RemoteValues;

    // Reads every key of the document over the built-in defaults; a file or text that
    // cannot be read leaves the defaults in place, reports why and returns false.
    static bool LoadFromFile(const std::string& path);
    static bool LoadFromJsonText(std::string_view text);
    // The values read from a document, without touching the process-wide ones.
    static Values Read(std::string_view text, bool* ok = nullptr);
    // The values as a document of the store, which Read gives back unchanged: every key, the
    // event list under the key that the unset list flag picks.
    static std::string ToJsonText(const Values& values);

    static const Values& Get() { return values_; }

    static int InterstitialIntervalTime() { return values_.InterstitialIntervalTime; }
    static int InterstitialLevelFrequency() { return values_.InterstitialLevelFrequency; }
    static int FirstInterstitialLevel() { return values_.FirstInterstitialLevel; }
    static int FirstInterstitialHour() { return values_.FirstInterstitialHour; }
    static int RateUsLevel() { return values_.RateUsLevel; }
    static int FirstRwClaimLevel() { return values_.FirstRwClaimLevel; }
    static const std::string& DifficultySetting() { return values_.DifficultySetting; }
    static const std::string& PriceList() { return values_.PriceList; }
    static const std::string& IapProductData() { return values_.IapProductData; }
    static const std::string& LevelList() { return values_.LevelList; }
    static const std::string& LevelLoopList() { return values_.LevelLoopList; }
    static bool InfiniteHealth() { return values_.InfiniteHealth; }
    static const std::string& HardLevelList() { return values_.HardLevelList; }
    static const std::string& HardLevelLoopList() { return values_.HardLevelLoopList; }
    static bool InterstitialFailShow() { return values_.InterstitialFailShow; }
    static bool BannerEnabled() { return values_.BannerEnabled; }
    static bool HomeEnabled() { return values_.HomeEnabled; }
    static int FirstHomeOpenLevel() { return values_.FirstHomeOpenLevel; }
    static const std::string& GameEventList() { return values_.GameEventList; }
    static const std::string& GameEventData() { return values_.GameEventData; }
    static int GameEventStartLoopDay() { return values_.GameEventStartLoopDay; }
    static const std::string& TimerLevelList() { return values_.TimerLevelList; }
    static const std::string& TimerLevelLoopList() { return values_.TimerLevelLoopList; }
    static bool AudioSettingsReset() { return values_.AudioSettingsReset; }
    static bool FailOfferEnabled() { return values_.FailOfferEnabled; }
    static int SessionDelay() { return values_.SessionDelay; }
    static int BurgerFestRewardHolder() { return values_.BurgerFestRewardHolder; }
    static int CatFestRewardHolder() { return values_.CatFestRewardHolder; }
    static bool ForthOfJulyEnabled() { return values_.ForthOfJulyEnabled; }

    // The one value the debug options may change in memory.
    static void SetFirstInterstitialLevel(int level) { values_.FirstInterstitialLevel = level; }

private:
    static inline Values values_{};
};

} // namespace Ravi

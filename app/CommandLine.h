#pragma once
#include "common/launch/LaunchOptions.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames; // stop after this many frames
    std::string screenshot;             // PNG written after the last frame
    std::string script;                 // scripted pointer input
    std::string dataDir;                // where the preference store lives
    std::string assetsDir;              // the game's assets folder; empty: found beside the binary
    std::string remoteConfig;           // remote-configuration document read before anything else
    std::string storeScript;            // the local store's scripted answers
    std::string launchUrl;              // the address the game was opened through
    std::string timeService;            // base address of the time service; empty: offline
    std::optional<std::chrono::system_clock::time_point>
        clock;                // the device clock's start; unset: the system's
    std::optional<int> level; // play this level (from 1) in the game scene
    std::string listGroups;   // "home", "game" or "oneshot": print the groups and exit
    std::string scene;        // debug builds: start this scene instead of the start scene ("gallery")
    std::string debugScript;  // debug builds: the debug options' script
    bool autoplay = false;    // the bot plays the game scene's level
    std::optional<common::AutoplayStrategy> autoplayStrategy; // how the bot chooses; default plan
    std::optional<common::AutoplayReward> autoplayReward;     // the success button the bot taps
    bool autoplayContinue = false;                            // the bot pays a continue after a fail
    std::optional<common::AutoplayPowerUp> autoplayPowerUp;   // the power-up the bot uses once
    std::optional<int> autoplayLevels;                        // levels in a row, through the home screen
    std::optional<common::RewardedAdAnswer> rewardedAd;       // how fake rewarded videos end
    std::optional<common::AdsBackEnd> adsBackEnd;
    std::optional<float> adLoadSeconds;
    std::optional<common::ReviewAnswer> reviewAnswer;
    std::optional<common::AnalyticsSinks> analyticsSinks;
    bool realtime = false; // headless frames keep to the clock
    bool log = false;
    std::optional<std::uint32_t> seed;
    int windowWidth = 0, windowHeight = 0; // --window-size; zero: the game's own 540 x 960
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options; // empty when the arguments are bad
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

} // namespace app

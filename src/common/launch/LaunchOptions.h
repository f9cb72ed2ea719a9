#pragma once
#include <optional>
#include <string>

namespace common {

// How the bot chooses its taps: Plan taps a winning sequence found by solving the level's file
// (Best takes over where the board departs from it), Best greedily plays to win, Worst picks
// screws that fit no box first (it drives the game into a loss on purpose).
// Idle makes one tap, which starts the level, and then waits: a timed level runs out.
enum class AutoplayStrategy { Plan, Best, Worst, Idle };

// The power-up the bot uses once, through its HUD button, before it plays on.
enum class AutoplayPowerUp { None, Hammer, Slot, Box };

// Which button of the success screen the bot taps after a win.
enum class AutoplayReward { Plain, Rewarded };

// How the fake rewarded videos of a run end without a press: watched or skipped by themselves,
// failing as they start, or none is available.
enum class RewardedAdAnswer { Watched, Skipped, Failed, None };

// Which advertisement back end the game builds: our ad kit, the fake screens driven directly, or
// one that shows nothing.
enum class AdsBackEnd { Kit, Fake, Null };

// How the store review stand-in answers: it shows its dialog, or the first or the second of its
// two steps fails.
enum class ReviewAnswer { Shown, RequestFails, LaunchFails };

// Which analytics back ends each scene installs: the outward one (publisher spool, app-analytics
// and attribution records), the one writing every call to the log, or both.
enum class AnalyticsSinks { Tiny, Log, Both };

// What the command line asks of the game itself (as opposed to the engine): set once by the app
// before the first scene loads, read by the start scene and the level choice.
struct LaunchOptions {
    // Play this level number (from 1) in the game scene instead of the saved one.
    std::optional<int> level;
    // The address the game was opened through; empty when it was not opened by a link.
    std::string launchUrl;
    // The bot plays the level through scripted taps and reports the outcome.
    bool autoplay = false;
    AutoplayStrategy autoplayStrategy = AutoplayStrategy::Plan;
    AutoplayReward autoplayReward = AutoplayReward::Plain;
    // After its first loss the bot taps the fail panel's continue (paid) and plays on.
    bool autoplayContinue = false;
    AutoplayPowerUp autoplayPowerUp = AutoplayPowerUp::None;
    // Levels the bot plays in a row, through the home screen's play button between them.
    int autoplayLevels = 1;
    // Unset: the rewarded screen waits for its buttons.
    std::optional<RewardedAdAnswer> rewardedAd;
    AdsBackEnd adsBackEnd = AdsBackEnd::Kit;
    // Seconds the ad kit takes to initialise and to load each advertisement.
    float adLoadSeconds = 1.0f;
    ReviewAnswer reviewAnswer = ReviewAnswer::Shown;
    AnalyticsSinks analyticsSinks = AnalyticsSinks::Tiny;

    static LaunchOptions& Current() {
        static LaunchOptions options;
        return options;
    }
};

} // namespace common

#include "CommandLine.h"

#include "engine/DeviceClock.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

constexpr int kMinWindowSide = 100, kMaxWindowSide = 8192;

// "720x1280": width and height in pixels, each within the limits.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    return w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide;
}

} // namespace

const char* Usage() {
    return "usage: knotrush [--headless] [--frames N] [--screenshot FILE.png] [--script FILE.json]\n"
           "                [--window-size WxH] [--data-dir DIR] [--assets-dir DIR] [--log] [--seed N]\n"
           "                [--remote-config FILE.json] [--launch-url URL] [--time-service URL]\n"
           "                [--clock TIME] [--level N] [--list-groups home|game|oneshot]\n"
           "                [--autoplay [--autoplay-strategy plan|best|worst|idle] [--autoplay-reward "
           "plain|rewarded]\n"
           "                [--autoplay-continue] [--autoplay-powerup hammer|slot|box]\n"
           "                [--autoplay-levels N]] [--rewarded-ad watched|skipped|none] [--realtime]\n"
           "  --headless          run without a window, with a fixed time step\n"
           "  --realtime          headless frames keep to the clock (one time step each), so that the\n"
           "                      sound output (e.g. SDL_AUDIODRIVER=disk) lines up with the game\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot F      write the last frame as a PNG\n"
           "  --script F          scripted input (JSON list of {frame, action, x, y}; text and key\n"
           "                      actions type into a text field)\n"
           "  --window-size WxH   the window's starting size (headless: the screenshot's), e.g. 720x1280;\n"
           "                      default 540x960; the game is scaled into it, centred\n"
           "  --data-dir D        folder of the preference store and the analytics file\n"
           "  --assets-dir D      the game's assets folder (default: assets beside the binary, else\n"
           "                      ../share/knotrush/assets from the binary's folder)\n"
           "  --log               switch the engine log on\n"
           "  --seed N            seed of the random source\n"
           "  --remote-config F   remote-configuration values (JSON object of key -> value); one that\n"
           "                      cannot be read is reported and the built-in values play\n"
           "  --launch-url U      the address the game was opened through (a link)\n"
           "  --time-service U    base address of the time service (default: none, offline clock)\n"
           "  --clock T           the device clock starts at UTC time T, e.g. 2026-01-01T00:00:00Z, and\n"
           "                      runs with the frame clock (headless: the same run, the same save)\n"
           "  --level N           play level N (from 1) in the game scene, on a copy of the save in\n"
           "                      memory (the preference store is left as it was)\n"
           "  --list-groups S     print the system groups of a scene (home, game, oneshot) and exit\n"
           "  --autoplay          a bot plays the level by taps and prints one line with the result;\n"
           "                      exit code 0 for a won or lost level, 1 when it is unfinished after\n"
           "                      the --frames budget (default 10800)\n"
           "  --autoplay-strategy plan (default) taps a winning sequence solved from the level file,\n"
           "                      best chooses greedily, worst taps screws that fit no box first,\n"
           "                      idle taps once (the level starts) and waits\n"
           "  --autoplay-reward   after a win the bot takes the plain reward (plain, the default) or the\n"
           "                      rewarded one, and the plain one when no video gives it\n"
           "  --autoplay-continue after its first loss the bot pays for a continue and plays on\n"
           "  --autoplay-powerup P the bot uses one power-up (hammer, slot or box) by tapping its HUD\n"
           "                      button (claiming the unlock gift, or buying, when its panel opens),\n"
           "                      then plays on; the result line ends \"using the P\" once it took effect\n"
           "  --autoplay-levels N the bot plays N levels in a row, a line each, pressing the home\n"
           "                      screen's play button when a level ends there (and closing the\n"
           "                      profile popup of a first visit); the budget is per level\n"
           "  --rewarded-ad A     fake rewarded videos end by themselves: watched, skipped, or none is\n"
           "                      available (default: the video screen waits for its buttons)\n"
           "  --scene gallery     debug builds: open the interface kit's gallery instead of the game\n";
}

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
constexpr bool kSceneOptionBuilt = true;
#else
constexpr bool kSceneOptionBuilt = false;
#endif

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return {std::nullopt, "--frames needs a whole number of at least 1"};
            o.frames = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v) || !ParseNumber(v, n))
                return {std::nullopt, "--seed needs a whole number from 0 to 4294967295"};
            o.seed = n;
        } else if (a == "--window-size") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return {std::nullopt,
                        "--window-size needs WIDTHxHEIGHT in pixels, e.g. 720x1280, each from " +
                            std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide)};
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return {std::nullopt, "--screenshot needs a file name"};
        } else if (a == "--script") {
            if (!value(o.script)) return {std::nullopt, "--script needs a file name"};
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return {std::nullopt, "--data-dir needs a folder"};
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return {std::nullopt, "--assets-dir needs a folder"};
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return {std::nullopt, "--remote-config needs a file name"};
        } else if (a == "--launch-url") {
            if (!value(o.launchUrl)) return {std::nullopt, "--launch-url needs an address"};
        } else if (a == "--time-service") {
            if (!value(o.timeService)) return {std::nullopt, "--time-service needs an address"};
        } else if (a == "--clock") {
            if (!value(v) || !(o.clock = engine::DeviceClock::ParseUtc(v)))
                return {std::nullopt, "--clock needs a UTC time like 2026-01-01T00:00:00Z, from " +
                                          std::string(engine::DeviceClock::kEarliestUtc) + " to " +
                                          std::string(engine::DeviceClock::kLatestUtc)};
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return {std::nullopt, "--level needs a whole number of at least 1"};
            o.level = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-strategy") {
            if (!value(v) || (v != "plan" && v != "best" && v != "worst" && v != "idle"))
                return {std::nullopt, "--autoplay-strategy needs plan, best, worst or idle"};
            o.autoplayStrategy = v == "plan"    ? common::AutoplayStrategy::Plan
                                 : v == "best"  ? common::AutoplayStrategy::Best
                                 : v == "worst" ? common::AutoplayStrategy::Worst
                                                : common::AutoplayStrategy::Idle;
        } else if (a == "--autoplay-reward") {
            if (!value(v) || (v != "plain" && v != "rewarded"))
                return {std::nullopt, "--autoplay-reward needs plain or rewarded"};
            o.autoplayReward =
                v == "plain" ? common::AutoplayReward::Plain : common::AutoplayReward::Rewarded;
        } else if (a == "--autoplay-continue") {
            o.autoplayContinue = true;
        } else if (a == "--autoplay-powerup") {
            if (!value(v) || (v != "hammer" && v != "slot" && v != "box"))
                return {std::nullopt, "--autoplay-powerup needs hammer, slot or box"};
            o.autoplayPowerUp = v == "hammer" ? common::AutoplayPowerUp::Hammer
                                : v == "slot" ? common::AutoplayPowerUp::Slot
                                              : common::AutoplayPowerUp::Box;
        } else if (a == "--autoplay-levels") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return {std::nullopt, "--autoplay-levels needs a whole number of at least 1"};
            o.autoplayLevels = n;
        } else if (a == "--rewarded-ad") {
            if (!value(v) || (v != "watched" && v != "skipped" && v != "none"))
                return {std::nullopt, "--rewarded-ad needs watched, skipped or none"};
            o.rewardedAd = v == "watched"   ? common::RewardedAdAnswer::Watched
                           : v == "skipped" ? common::RewardedAdAnswer::Skipped
                                            : common::RewardedAdAnswer::None;
        } else if (a == "--list-groups") {
            if (!value(o.listGroups) ||
                (o.listGroups != "home" && o.listGroups != "game" && o.listGroups != "oneshot"))
                return {std::nullopt, "--list-groups needs home, game or oneshot"};
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene != "gallery") return {std::nullopt, "--scene needs gallery"};
            if (!kSceneOptionBuilt) return {std::nullopt, "--scene is a debug tool; this build has none"};
        } else {
            return {std::nullopt, "unknown argument '" + a + "'"};
        }
    }
    if (o.autoplay && !o.script.empty())
        return {std::nullopt, "--autoplay plays its own taps; drop --script"};
    if (!o.scene.empty() && (o.autoplay || o.level))
        return {std::nullopt, "--scene opens a debug scene; drop --autoplay and --level"};
    if (o.realtime && !o.headless) return {std::nullopt, "--realtime needs --headless"};
    if (o.autoplayStrategy && !o.autoplay) return {std::nullopt, "--autoplay-strategy needs --autoplay"};
    if (o.autoplayReward && !o.autoplay) return {std::nullopt, "--autoplay-reward needs --autoplay"};
    if (o.autoplayContinue && !o.autoplay) return {std::nullopt, "--autoplay-continue needs --autoplay"};
    if (o.autoplayPowerUp && !o.autoplay) return {std::nullopt, "--autoplay-powerup needs --autoplay"};
    if (o.autoplayLevels && !o.autoplay) return {std::nullopt, "--autoplay-levels needs --autoplay"};
    if (o.autoplayLevels && o.level)
        return {std::nullopt, "--autoplay-levels plays the saved levels; drop --level"};
    return {o, {}};
}

} // namespace app

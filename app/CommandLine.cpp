#include "CommandLine.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

const char* Usage() {
    return "usage: knotrush [--headless] [--frames N] [--screenshot FILE.png] [--script FILE.json]\n"
           "                [--data-dir DIR] [--assets-dir DIR] [--log] [--seed N]\n"
           "                [--remote-config FILE.json] [--launch-url URL] [--time-service URL] [--level N]\n"
           "                [--list-groups home|game|oneshot] [--autoplay [--autoplay-strategy "
           "plan|best|worst]]\n"
           "  --headless          run without a window, with a fixed time step\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot F      write the last frame as a PNG\n"
           "  --script F          scripted pointer input (JSON list of {frame, action, x, y})\n"
           "  --data-dir D        folder of the preference store and the analytics file\n"
           "  --assets-dir D      the game's assets folder (default: assets beside the binary, else\n"
           "                      ../share/knotrush/assets from the binary's folder)\n"
           "  --log               switch the engine log on\n"
           "  --seed N            seed of the random source\n"
           "  --remote-config F   remote-configuration values (JSON object of key -> value); one that\n"
           "                      cannot be read is reported and the built-in values play\n"
           "  --launch-url U      the address the game was opened through (a link)\n"
           "  --time-service U    base address of the time service (default: none, offline clock)\n"
           "  --level N           play level N (from 1) in the game scene\n"
           "  --list-groups S     print the system groups of a scene (home, game, oneshot) and exit\n"
           "  --autoplay          a bot plays the level by taps and prints one line with the result;\n"
           "                      exit code 0 for a won or lost level, 1 when it is unfinished after\n"
           "                      the --frames budget (default 10800)\n"
           "  --autoplay-strategy plan (default) taps a winning sequence solved from the level file,\n"
           "                      best chooses greedily, worst taps screws that fit no box first\n";
}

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
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return {std::nullopt, "--level needs a whole number of at least 1"};
            o.level = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-strategy") {
            if (!value(v) || (v != "plan" && v != "best" && v != "worst"))
                return {std::nullopt, "--autoplay-strategy needs plan, best or worst"};
            o.autoplayStrategy = v == "plan"   ? common::AutoplayStrategy::Plan
                                 : v == "best" ? common::AutoplayStrategy::Best
                                               : common::AutoplayStrategy::Worst;
        } else if (a == "--list-groups") {
            if (!value(o.listGroups) ||
                (o.listGroups != "home" && o.listGroups != "game" && o.listGroups != "oneshot"))
                return {std::nullopt, "--list-groups needs home, game or oneshot"};
        } else {
            return {std::nullopt, "unknown argument '" + a + "'"};
        }
    }
    if (o.autoplay && !o.script.empty())
        return {std::nullopt, "--autoplay plays its own taps; drop --script"};
    if (o.autoplayStrategy && !o.autoplay) return {std::nullopt, "--autoplay-strategy needs --autoplay"};
    return {o, {}};
}

} // namespace app

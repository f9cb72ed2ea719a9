/*
 * Turns the program's arguments into one Options value or an error text, driven by a single table
 * that also yields the usage text. ParseCommandLine looks an argument up with Find, takes the next
 * argument as its value when the table row names one, and lets the row's handler check it and
 * write it into Options. Once the arguments are used up, CheckCombinations judges the options
 * against one another, so their order on the line does not matter there. The first error ends
 * parsing and the half-filled Options is dropped, which is why handlers may store a value before
 * refusing it.
 */
#include "CommandLine.h"

#include "engine/DeviceClock.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace app {
namespace {

#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
// Governs --debug-script as well as --scene. Both rows stay in the table in either build, so
// without the tools the names are still recognised and listed, and their handlers refuse the value
// with an error saying that this build has none.
constexpr bool kSceneOptionBuilt = true;
#else
constexpr bool kSceneOptionBuilt = false;
#endif

// True only when the whole text is one number that fits T. Empty text, a leading space or plus
// sign, and a number out of T's range are refused by from_chars, which ignores the locale. On
// false, out may still have been written: "12x" leaves 12 in it.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end test refuses trailing characters: for "12x" from_chars succeeds but stops at the x.
    return ec == std::errc{} && end == text.data() + text.size();
}

// The error text of --window-size spells out the same two limits; change them together.
constexpr int kMinWindowSide = 100, kMaxWindowSide = 8192;

// "720x1280": width and height in pixels, each within the limits.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "720x1280x2" hands "1280x2" to the height, which ParseNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // The lower limit also keeps out 0, which Options uses for "no size given". A size outside the
    // limits has already been written to w and h at this point.
    return w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide;
}

// A whole number of at least 1 into out; false otherwise.
template <class T> bool Positive(const std::string& v, std::optional<T>& out) {
    // T follows the option's field: 64 bits for --frames, int for --level and --autoplay-levels.
    // With a 32-bit int, 3000000000 is taken by the first and refused by the others.
    T n = 0;
    if (!ParseNumber(v, n) || n < 1) return false;
    out = n;
    return true;
}

// The value of the word given, into out; false for any other word.
template <class E>
bool Choice(const std::string& v, std::initializer_list<std::pair<std::string_view, E>> words,
            std::optional<E>& out) {
    // Whole words, case included: "Plan" does not match "plan". On false, out keeps what it had.
    for (const auto& [word, value] : words)
        if (v == word) {
            out = value;
            return true;
        }
    return false;
}

// One option: its name, the word for its value (empty for a switch), its help text (lines after
// the first are continuation lines) and what it does to the options; a handler returns false when
// the value is not one it takes, and the option's error text is printed.
struct Option {
    // Compared whole, dashes included, so "--frames=5" is not found; the value has to be a
    // separate argument.
    std::string_view name;
    // More than a label for the usage text: when it is not empty, the parser consumes the next
    // argument.
    std::string_view value;
    std::string_view help;
    // Left empty for switches, whose handlers return true whatever happens.
    std::string_view error;
    // A plain function pointer, so the table's lambdas cannot capture; all they know comes from
    // the two parameters. A switch gets an empty string as value.
    bool (*apply)(Options& o, const std::string& value);
};

using S = common::AutoplayStrategy;
using R = common::AutoplayReward;
using P = common::AutoplayPowerUp;
using A = common::RewardedAdAnswer;
using B = common::AdsBackEnd;
using V = common::ReviewAnswer;

// Rows appear in the usage text in this order. Many handlers store and test in one expression:
// "return o.headless = true" yields the true just assigned, and "!(o.script = v).empty()" tests
// the text just stored. An option given twice is applied twice, so "--frames 5 --frames 9" ends
// with 9.
constexpr Option kOptions[] = {
    {"--headless", "", "run without a window, with a fixed time step", "",
     [](Options& o, const std::string&) { return o.headless = true; }},
    {"--realtime", "",
     "headless frames keep to the clock (one time step each), so that the\n"
     "sound output (e.g. SDL_AUDIODRIVER=disk) lines up with the game",
     "", [](Options& o, const std::string&) { return o.realtime = true; }},
    {"--frames", "N", "stop after N frames", "--frames needs a whole number of at least 1",
     [](Options& o, const std::string& v) { return Positive(v, o.frames); }},
    {"--screenshot", "F", "write the last frame as a PNG", "--screenshot needs a file name",
     [](Options& o, const std::string& v) { return !(o.screenshot = v).empty(); }},
    {"--script", "F",
     "scripted input (JSON list of {frame, action, x, y}; text and key\n"
     "actions type into a text field)",
     "--script needs a file name", [](Options& o, const std::string& v) { return !(o.script = v).empty(); }},
    {"--window-size", "WxH",
     "the window's starting size (headless: the screenshot's), e.g. 720x1280;\n"
     "default 540x960; the game is scaled into it, centred",
     "--window-size needs WIDTHxHEIGHT in pixels, e.g. 720x1280, each from 100 to 8192",
     [](Options& o, const std::string& v) { return ParseWindowSize(v, o.windowWidth, o.windowHeight); }},
    {"--data-dir", "D", "folder of the preference store and the analytics file", "--data-dir needs a folder",
     [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
    {"--assets-dir", "D",
     "the game's assets folder (default: assets beside the binary, else\n"
     "../share/knotrush/assets from the binary's folder)",
     "--assets-dir needs a folder",
     [](Options& o, const std::string& v) { return !(o.assetsDir = v).empty(); }},
    {"--log", "", "switch the engine log on", "",
     [](Options& o, const std::string&) { return o.log = true; }},
    {"--seed", "N", "seed of the random source", "--seed needs a whole number from 0 to 4294967295",
     [](Options& o, const std::string& v) {
         // The unsigned 32-bit type itself sets the range in the error text: 4294967296 does not
         // fit, and from_chars takes no minus sign for an unsigned type.
         std::uint32_t n = 0;
         if (!ParseNumber(v, n)) return false;
         o.seed = n;
         return true;
     }},
    {"--remote-config", "F",
     "remote-configuration values (JSON object of key -> value); one that\n"
     "cannot be read is reported and the built-in values play",
     "--remote-config needs a file name",
     [](Options& o, const std::string& v) { return !(o.remoteConfig = v).empty(); }},
    {"--launch-url", "U", "the address the game was opened through (a link)", "--launch-url needs an address",
     [](Options& o, const std::string& v) { return !(o.launchUrl = v).empty(); }},
    {"--time-service", "U", "base address of the time service (default: none, offline clock)",
     "--time-service needs an address",
     [](Options& o, const std::string& v) { return !(o.timeService = v).empty(); }},
    {"--clock", "T",
     "the device clock starts at UTC time T, e.g. 2026-01-01T00:00:00Z, and\n"
     "runs with the frame clock (headless: the same run, the same save)",
     "--clock needs a UTC time like 2026-01-01T00:00:00Z, from 1678-01-01T00:00:00Z to "
     "2261-12-31T23:59:59Z",
     [](Options& o, const std::string& v) {
         // The parse result is stored as it comes; an empty one leaves the clock unset and refuses
         // the option.
         return (o.clock = engine::DeviceClock::ParseUtc(v)).has_value();
     }},
    {"--level", "N",
     "play level N (from 1) in the game scene, on a copy of the save in\n"
     "memory (the preference store is left as it was)",
     "--level needs a whole number of at least 1",
     [](Options& o, const std::string& v) { return Positive(v, o.level); }},
    {"--list-groups", "S", "print the system groups of a scene (home, game, oneshot) and exit",
     "--list-groups needs home, game or oneshot",
     [](Options& o, const std::string& v) {
         o.listGroups = v;
         return v == "home" || v == "game" || v == "oneshot";
     }},
    {"--autoplay", "",
     "a bot plays the level by taps and prints one line with the result;\n"
     "exit code 0 for a won or lost level, 1 when it is unfinished after\n"
     "the --frames budget (default 10800)",
     "", [](Options& o, const std::string&) { return o.autoplay = true; }},
    {"--autoplay-strategy", "S",
     "plan (default) taps a winning sequence solved from the level file,\n"
     "best chooses greedily, worst taps screws that fit no box first,\n"
     "idle taps once (the level starts) and waits",
     "--autoplay-strategy needs plan, best, worst or idle",
     [](Options& o, const std::string& v) {
         return Choice<S>(v, {{"plan", S::Plan}, {"best", S::Best}, {"worst", S::Worst}, {"idle", S::Idle}},
                          o.autoplayStrategy);
     }},
    {"--autoplay-reward", "R",
     "after a win the bot takes the plain reward (plain, the default) or the\n"
     "rewarded one, and the plain one when no video gives it",
     "--autoplay-reward needs plain or rewarded",
     [](Options& o, const std::string& v) {
         return Choice<R>(v, {{"plain", R::Plain}, {"rewarded", R::Rewarded}}, o.autoplayReward);
     }},
    {"--autoplay-continue", "", "after its first loss the bot pays for a continue and plays on", "",
     [](Options& o, const std::string&) { return o.autoplayContinue = true; }},
    {"--autoplay-powerup", "P",
     "the bot uses one power-up (hammer, slot or box) by tapping its HUD\n"
     "button (claiming the unlock gift, or buying, when its panel opens),\n"
     "then plays on; the result line ends \"using the P\" once it took effect",
     "--autoplay-powerup needs hammer, slot or box",
     [](Options& o, const std::string& v) {
         // There is no word for "no power-up": main turns the unset option into
         // AutoplayPowerUp::None.
         return Choice<P>(v, {{"hammer", P::Hammer}, {"slot", P::Slot}, {"box", P::Box}}, o.autoplayPowerUp);
     }},
    {"--autoplay-levels", "N",
     "the bot plays N levels in a row, a line each, pressing the home\n"
     "screen's play button when a level ends there (and closing the\n"
     "profile popup of a first visit); the budget is per level",
     "--autoplay-levels needs a whole number of at least 1",
     [](Options& o, const std::string& v) { return Positive(v, o.autoplayLevels); }},
    {"--rewarded-ad", "A",
     "rewarded videos end by themselves: watched, skipped, failed as they\n"
     "start, or none is available (default: the video screen waits for its\n"
     "buttons)",
     "--rewarded-ad needs watched, skipped, failed or none",
     [](Options& o, const std::string& v) {
         // "none" stores an answer, A::None, and differs from leaving the option out: main hands
         // the unset optional on as it is.
         return Choice<A>(
             v, {{"watched", A::Watched}, {"skipped", A::Skipped}, {"failed", A::Failed}, {"none", A::None}},
             o.rewardedAd);
     }},
    {"--ads", "M",
     "the advertisement back end: kit (default; our ad kit, its ads on the\n"
     "fake screens), fake (the fake screens directly) or none (shows nothing,\n"
     "every video counts as watched)",
     "--ads needs kit, fake or none",
     [](Options& o, const std::string& v) {
         return Choice<B>(v, {{"kit", B::Kit}, {"fake", B::Fake}, {"none", B::Null}}, o.adsBackEnd);
     }},
    {"--ad-load-seconds", "S",
     "seconds the ad kit takes to initialise and to load each advertisement\n"
     "(default 1)",
     "--ad-load-seconds needs a number of seconds from 0 to 3600",
     [](Options& o, const std::string& v) {
         float seconds = 0;
         // The range test is a negated "inside" test so that NaN, which from_chars can read from
         // "nan", fails too; "seconds < 0 || seconds > 3600" would let it through.
         if (!ParseNumber(v, seconds) || !(seconds >= 0 && seconds <= 3600)) return false;
         o.adLoadSeconds = seconds;
         return true;
     }},
    {"--review", "R",
     "how the store review stand-in answers: shown (default), request-fails\n"
     "or launch-fails",
     "--review needs shown, request-fails or launch-fails",
     [](Options& o, const std::string& v) {
         return Choice<V>(
             v, {{"shown", V::Shown}, {"request-fails", V::RequestFails}, {"launch-fails", V::LaunchFails}},
             o.reviewAnswer);
     }},
    {"--analytics", "S",
     "the analytics back ends: tiny (default; publisher reports to its spool,\n"
     "app-analytics and attribution reports to analytics.jsonl), log (every\n"
     "call as a log line, with --log) or both",
     "--analytics needs tiny, log or both",
     [](Options& o, const std::string& v) {
         using S = common::AnalyticsSinks;
         // S is the alias declared just above, hiding the outer S that stands for
         // AutoplayStrategy.
         return Choice<S>(v, {{"tiny", S::Tiny}, {"log", S::Log}, {"both", S::Both}}, o.analyticsSinks);
     }},
    {"--store-script", "F",
     "the local store's answers (JSON: initialization, outcomes of the\n"
     "purchases in order, pending deliveries at start, restore list)",
     "--store-script needs a file name",
     [](Options& o, const std::string& v) { return !(o.storeScript = v).empty(); }},
    {"--debug-script", "F",
     "debug builds: debug options applied at frames (JSON list of {frame, option,\n"
     "value}, e.g. Add1Day, Money, BuyIAP, SaveLevel, SetMailData)",
     kSceneOptionBuilt ? "--debug-script needs a file name"
                       : "--debug-script is a debug tool; this build has none",
     [](Options& o, const std::string& v) { return kSceneOptionBuilt && !(o.debugScript = v).empty(); }},
    {"--scene", "S",
     "debug builds: open a debug scene instead of the game: gallery (the interface\n"
     "kit) or demo (the ranked list on its own)",
     kSceneOptionBuilt ? "--scene needs gallery or demo" : "--scene is a debug tool; this build has none",
     [](Options& o, const std::string& v) {
         // Without the debug tools the && stops before the assignment, so o.scene stays empty.
         // Otherwise the left side of || stores the value first, and the right side reads it back.
         return kSceneOptionBuilt && ((o.scene = v) == "gallery" || o.scene == "demo");
     }},
    {"--help", "", "print this list of options and exit", "",
     [](Options& o, const std::string&) { return o.help = true; }},
    {"-h", "", "the same as --help", "", [](Options& o, const std::string&) { return o.help = true; }},
};

// Null when no row has that name. The pointer leads into the constant table, so it stays valid
// after the call.
const Option* Find(std::string_view name) {
    for (const Option& opt : kOptions)
        if (opt.name == name) return &opt;
    return nullptr;
}

// Options that only mean something together with another.
std::string CheckCombinations(const Options& o) {
    // Returns the first conflict found, or an empty string when the options agree.
    if (o.autoplay && !o.script.empty()) return "--autoplay plays its own taps; drop --script";
    if (!o.scene.empty() && (o.autoplay || o.level))
        return "--scene opens a debug scene; drop --autoplay and --level";
    if (o.realtime && !o.headless) return "--realtime needs --headless";
    // Presence is tested, not the value: "--autoplay-strategy plan" without --autoplay is refused
    // although plan is the default. That works because the fields are optionals and main fills in
    // the defaults only later.
    const std::pair<bool, const char*> needAutoplay[] = {
        {o.autoplayStrategy.has_value(), "--autoplay-strategy"},
        {o.autoplayReward.has_value(), "--autoplay-reward"},
        {o.autoplayContinue, "--autoplay-continue"},
        {o.autoplayPowerUp.has_value(), "--autoplay-powerup"},
        {o.autoplayLevels.has_value(), "--autoplay-levels"},
    };
    // Table order decides which name is reported: "--autoplay-levels 3 --autoplay-reward plain"
    // complains about --autoplay-reward.
    for (const auto& [given, name] : needAutoplay)
        if (given && !o.autoplay) return std::string(name) + " needs --autoplay";
    // Reached only with --autoplay on, since the loop above has returned otherwise.
    if (o.autoplayLevels && o.level) return "--autoplay-levels plays the saved levels; drop --level";
    return {};
}

std::string MakeUsage() {
    // Column where help text starts, for first and continuation lines alike.
    constexpr std::size_t kHelpColumn = 26;
    std::string text = "usage: knotrush [OPTION]...\n";
    for (const Option& opt : kOptions) {
        std::string head = "  " + std::string(opt.name);
        if (!opt.value.empty()) head += " " + std::string(opt.value);
        // Pads to the help column: "  --frames N" has 12 characters and gets 14 spaces. A head of
        // 26 or more gets one space; without the test the unsigned subtraction would wrap to a
        // huge count.
        head += std::string(head.size() < kHelpColumn ? kHelpColumn - head.size() : 1, ' ');
        std::string_view help = opt.help;
        // start is also the mark of the first line: it is 0 only there, as later pieces begin
        // after a line break.
        for (std::size_t start = 0;;) {
            const auto end = help.find('\n', start);
            text += (start == 0 ? head : std::string(kHelpColumn, ' '));
            text += help.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            text += '\n';
            // Checked after the piece is written, so help without a line break still prints its
            // one line.
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    return text;
}

} // namespace

// Built on the first call and kept in a static, so the returned pointer outlives the call and
// callers must not free it.
const char* Usage() {
    static const std::string usage = MakeUsage();
    return usage.c_str();
}

// Expects the arguments without the program name. --help only sets a flag, so parsing goes on and
// a later bad argument still turns the result into an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* opt = Find(args[i]);
        if (!opt) return {std::nullopt, "unknown argument '" + args[i] + "'"};
        std::string value;
        if (!opt->value.empty()) {
            // A missing value and an empty one get the same error. What follows is taken as the
            // value even if it looks like an option: in "--frames --log" the text "--log" goes to
            // the --frames handler, which refuses it.
            if (i + 1 >= args.size() || args[i + 1].empty()) return {std::nullopt, std::string(opt->error)};
            // Moves i onto the value so that the loop's own step goes past it: for "--frames 5
            // --log", i goes from 0 to 1 here and the next lookup is at 2.
            value = args[++i];
        }
        if (!opt->apply(o, value)) return {std::nullopt, std::string(opt->error)};
    }
    // Has to wait for the end of the loop: in "--realtime --headless" the first option is valid
    // only because of the second.
    if (std::string error = CheckCombinations(o); !error.empty()) return {std::nullopt, error};
    return {o, {}};
}

} // namespace app

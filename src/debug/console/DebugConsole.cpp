/*
 * Keeps the state of the debug panel and plays a script of option changes by frame. Open and
 * Unlock both look up the entry code in the developer file, and the panel can be open while still
 * locked. ParseScript checks and sorts a whole script before it replaces the current one, and
 * RunDueScript then applies the entries through DebugOptions as their frames come up.
 */
#include "debug/console/DebugConsole.h"

#include "common/json/JsonAssetFile.h"
#include "debug/console/DebugOptions.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace debugtools {

DebugConsole& DebugConsole::Instance() {
    static DebugConsole console;
    return console;
}

// Reads the file anew on each call, so an edited code counts without a restart.
std::optional<std::string> DebugConsole::ConfiguredEntryCode() {
    const std::filesystem::path file = std::filesystem::path(engine::Paths::DataDir()) / kDeveloperFile;
    std::error_code ec;
    // A missing file is an ordinary case and is not logged here. The error_code form doesn't
    // throw, and a failed lookup counts as missing.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto doc = common::ReadJsonAssetDocument(file.string(), kDeveloperFile);
    if (!doc) return std::nullopt;
    const auto it = doc->find("debugEntryCode");
    // An absent entry, a value that isn't a string and an empty string all count as no code, so an
    // empty text can never unlock the panel.
    if (it == doc->end() || !it->is_string() || it->get<std::string>().empty()) {
        engine::Log::Error(std::string(kDeveloperFile) + ": \"debugEntryCode\" is not a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

void DebugConsole::Open(bool requireCode) {
    // Without this check the panel would open on a prompt that no input could satisfy.
    if (requireCode && !ConfiguredEntryCode()) {
        engine::Log::Error("DebugConsole: no entry code in " + std::string(kDeveloperFile) +
                           " of the data folder; the panel stays shut");
        return;
    }
    open_ = true;
    // Opening without a code unlocks at once; opening with one locks again, even if the panel was
    // unlocked before.
    unlocked_ = !requireCode;
    ++timesOpened_;
    engine::Log::Info(std::string("DebugConsole: the panel opens") +
                      (requireCode ? ", asking for the entry code" : ""));
}

void DebugConsole::Close() {
    open_ = unlocked_ = false;
}

bool DebugConsole::Unlock(std::string_view code) {
    const auto wanted = ConfiguredEntryCode();
    // A closed panel or a missing code fails just like a wrong one, and unlocked_ keeps its value.
    if (!open_ || !wanted || code != *wanted) {
        engine::Log::Info("DebugConsole: wrong entry code");
        return false;
    }
    unlocked_ = true;
    return true;
}

bool DebugConsole::LoadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("DebugConsole: cannot read the debug script " + file);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file);
}

bool DebugConsole::ParseScript(std::string_view text, const std::string& source) {
    // Parsing with exceptions off turns malformed text into a discarded value, which the array
    // check below refuses.
    const common::Json doc = common::Json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        engine::Log::Error(source + ": a debug script is a JSON list of {frame, option, value}");
        return false;
    }
    // Filled on the side, so a bad entry leaves the running script and its position untouched.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string where = source + "[" + std::to_string(i) + "]";
        // The order matters: each type is checked before its value is read.
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
            e["frame"].get<long long>() < 0 || !e.contains("option") || !e["option"].is_string()) {
            engine::Log::Error(where + ": needs a frame (from 0) and an option name");
            return false;
        }
        const std::string option = e["option"].get<std::string>();
        // Options must be registered before a script is parsed, or their names are refused.
        if (!DebugOptions::Current().Find(option)) {
            engine::Log::Error(where + ": no option named '" + option + "'");
            return false;
        }
        std::string value;
        if (e.contains("value")) {
            const auto& v = e["value"];
            // Strings are taken without quotes and other values as JSON text: "on" gives on, 5
            // gives 5, true gives true.
            value = v.is_string() ? v.get<std::string>() : v.dump();
        }
        entries.push_back({e["frame"].get<std::int64_t>(), option, std::move(value)});
    }
    // A stable sort keeps entries of the same frame in file order, so the later one has the last
    // word.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    script_ = std::move(entries);
    next_ = 0;
    return true;
}

void DebugConsole::RunDueScript(std::int64_t frame) {
    // The comparison also catches up on skipped frames: with entries at 10, 12 and 15, a first
    // call with frame 12 applies two and leaves the third.
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        const Entry& e = script_[next_++];
        // The option tells its new value itself.
        engine::Log::Info("DebugConsole: frame " + std::to_string(frame) + " applies " + e.option);
        DebugOptions::Current().Apply(e.option, e.value);
    }
}

// Assigns a fresh console over this one, so references from Instance stay valid while the panel
// state and script start over.
void DebugConsole::Reset() {
    *this = DebugConsole();
}

} // namespace debugtools

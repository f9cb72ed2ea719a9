#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The debug console of builds with the debug tools: the options panel's state (open, and
// unlocked by the developer's entry code) and the option actions a test run scripts.
namespace debugtools {

class DebugConsole {
public:
    // The developer's settings file in the data folder; the entry code lives there, never in
    // the source: {"debugEntryCode": "...."}.
    static constexpr const char* kDeveloperFile = "developer.json";

    static DebugConsole& Instance();

    // Opens the panel; with requireCode it stays locked until the entry code is given. Without a
    // configured code it stays shut, with a log line.
    void Open(bool requireCode);
    void Close();
    bool IsOpen() const { return open_; }
    bool IsUnlocked() const { return open_ && unlocked_; }
    // True (and unlocked) when code is the configured one.
    bool Unlock(std::string_view code);
    int timesOpened() const { return timesOpened_; }
    static std::optional<std::string> ConfiguredEntryCode();

    // A script of option actions: a JSON list of {"frame": N, "option": "Money", "value": "500"}
    // (value left out for an action), frames counted from 0 like the input script's. False,
    // logged, when the file is unusable.
    bool LoadScript(const std::string& file);
    bool ParseScript(std::string_view text, const std::string& source);
    // Applies every entry due by this frame, in order (an entry whose frame passed while no
    // scene ran is applied at the first frame one runs).
    void RunDueScript(std::int64_t frame);
    bool HasScript() const { return next_ < script_.size(); }
    std::int64_t LastScriptFrame() const { return script_.empty() ? -1 : script_.back().frame; }

    void Reset(); // tests

private:
    struct Entry {
        std::int64_t frame;
        std::string option, value;
    };
    std::vector<Entry> script_;
    std::size_t next_ = 0;
    bool open_ = false, unlocked_ = false;
    int timesOpened_ = 0;
};

} // namespace debugtools

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Off in ordinary play; the command line or the debug panel switch it on.
// Tests install a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool on);
    static bool Enabled();
    // Replaces the output (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The error channel: an error or a recovery that the player or a maintainer must hear of
    // (a save kept aside, a file refused). Reaches the sink as an error even while the log is
    // off, one line each; never a secret in it.
    static void Report(std::string_view text);
};

} // namespace engine

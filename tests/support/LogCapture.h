/*
 * Swaps the engine's log sink for one that fills two parallel vectors, then restores the earlier
 * sink and on/off state on destruction, so nested captures must end in reverse order.
 */
#pragma once
#include "engine/Log.h"

#include <string>
#include <vector>

// Collects the log lines written while it lives; with the log off only reports arrive.
class LogCapture {
public:
    explicit LogCapture(bool logOn = true) {
        wasEnabled_ = engine::Log::Enabled();
        engine::Log::SetEnabled(logOn);
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view t) {
            lines.emplace_back(t);
            levels.push_back(level);
        });
    }
    ~LogCapture() {
        engine::Log::SetSink(previous_);
        engine::Log::SetEnabled(wasEnabled_);
    }
    // The installed sink holds this object's address, and a copy's destructor would restore the
    // log a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Searches line by line, so text spanning two entries is not found.
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels; // one per line

private:
    engine::Log::Sink previous_;
    bool wasEnabled_ = false;
};

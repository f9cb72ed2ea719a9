#pragma once
#include "engine/Log.h"

#include <string>
#include <vector>

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        wasEnabled_ = engine::Log::Enabled();
        engine::Log::SetEnabled(true);
        previous_ =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogCapture() {
        engine::Log::SetSink(previous_);
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
    bool wasEnabled_ = false;
};

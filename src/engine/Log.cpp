/*
 * Passes messages to one replaceable sink. Write drops them while the log is off, whereas Report
 * goes to the sink regardless of that flag.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = false;

void DefaultSink(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}
} // namespace

void Log::SetEnabled(bool on) {
    g_enabled = on;
}
bool Log::Enabled() {
    return g_enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty function brings back the default, so Write and Report can call the sink unchecked.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    if (!g_enabled) return;
    CurrentSink()(level, text);
}

void Log::Report(std::string_view text) {
    CurrentSink()(LogLevel::Error, text);
}

} // namespace engine

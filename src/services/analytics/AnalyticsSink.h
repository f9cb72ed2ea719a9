#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace services {

// One custom analytics event as the game sent it: its name, the player's level and its text
// values in the order they were set.
struct CustomEvent {
    std::string name;
    int level = 0;
    std::vector<std::pair<std::string, std::string>> texts;
};

// Where analytics go until the real back ends exist: every event is kept in memory (tests and
// tools read it), appended as one JSON line to the analytics file and written to the log.
class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void Record(CustomEvent event);
    static const std::vector<CustomEvent>& Events();
    // Forgets the recorded events; the file keeps its lines.
    static void Clear();

    // The analytics file; an empty path (the default) means <data dir>/analytics.jsonl.
    static void SetFilePath(std::filesystem::path path);
    static std::filesystem::path FilePath();

    // {"event":"open_with_event","level":3,"text":{"event_name":"spring"}}
    static std::string ToJsonLine(const CustomEvent& event);
};

} // namespace services

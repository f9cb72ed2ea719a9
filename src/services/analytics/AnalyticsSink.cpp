#include "services/analytics/AnalyticsSink.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PrivateFiles.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace services {
namespace {

struct State {
    std::vector<CustomEvent> events;
    std::filesystem::path file;
};

State& S() {
    static State s;
    return s;
}

void Append(const std::filesystem::path& file, const std::string& line) {
    std::string error;
    if (file.has_parent_path()) error = engine::PrivateFiles::MakeFolder(file.parent_path());
    if (error.empty()) error = engine::PrivateFiles::Append(file, line + '\n');
    if (error.empty()) return;
    // Every event appends: the first refusal is worth a line on its own, the rest go to the log.
    static bool reported = false;
    if (reported)
        engine::Log::Error("Analytics: " + error);
    else
        engine::Log::Report("Analytics: " + error + "; events are not kept in the file");
    reported = true;
}

} // namespace

void AnalyticsSink::Record(CustomEvent event) {
    const std::string line = ToJsonLine(event);
    engine::Log::Info("Analytics: " + line);
    Append(FilePath(), line);
    S().events.push_back(std::move(event));
}

const std::vector<CustomEvent>& AnalyticsSink::Events() {
    return S().events;
}

void AnalyticsSink::Clear() {
    S().events.clear();
}

void AnalyticsSink::SetFilePath(std::filesystem::path path) {
    S().file = std::move(path);
}

std::filesystem::path AnalyticsSink::FilePath() {
    if (!S().file.empty()) return S().file;
    return std::filesystem::path(engine::Paths::DataDir()) / kFileName;
}

std::string AnalyticsSink::ToJsonLine(const CustomEvent& event) {
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.texts)
        texts[key] = value;
    const nlohmann::ordered_json line = {{"event", event.name}, {"level", event.level}, {"text", texts}};
    // Texts can come from outside (a launch address): invalid UTF-8 is replaced, not thrown on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace services

#include "common/templates/PrefabHolder.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Ravi {
namespace {

bool FileExists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::Paths::Asset(relative), ec);
}

} // namespace

TemplateRef PrefabHolder::GameEventPrefabs::GetIconParticle(GameEventType type) const {
    for (const auto& entry : iconParticles)
        if (entry.type == type) return entry.particle;
    return nullptr;
}

TemplateRef PrefabHolder::GetFailContent(Game::ManagerSystem::FailType type) const {
    using Game::ManagerSystem::FailType;
    switch (type) {
    case FailType::OutOfSlots:
        return slotFailContent;
    case FailType::BombExploded:
        return bombFailContent;
    case FailType::IceLast:
        return iceFailContent;
    case FailType::ShutterLast:
        return shutterFailContent;
    case FailType::TimeOut:
        return timeOutFailContent;
    default:
        return nullptr;
    }
}

bool PrefabHolder::LoadFromJsonText(std::string_view text, std::string_view sourceName) {
    *this = PrefabHolder{};
    const std::string source = "PrefabHolder " + std::string(sourceName);
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(source + ": not a JSON object; every template left empty");
        return false;
    }
    // Templates are added over time: those without a file yet go into one summary line, while a
    // misspelt key (which would leave its template empty without a word) gets a line of its own.
    std::vector<std::string> missing;
    const common::JsonReadRules rules{
        .source = source, .reportMissing = true, .reportUnknown = true, .gaps = &missing};
    common::ReadJson(*doc, *this, common::JsonPath("", &rules));
    // The key image is a sprite path, not a template; it is kept only while its file exists.
    if (!keySingleImage.empty() && !FileExists(keySingleImage)) {
        missing.push_back("keySingleImage (" + keySingleImage + ")");
        keySingleImage.clear();
    } else if (keySingleImage.empty() && doc->contains("keySingleImage")) {
        missing.push_back("keySingleImage (not named)");
    }
    if (!missing.empty()) {
        std::string line =
            source + ": " + std::to_string(missing.size()) + " templates left empty (no file yet):";
        for (const auto& m : missing)
            line += " " + m + ";";
        line.pop_back();
        engine::Log::Warning(line);
    }
    return true;
}

bool PrefabHolder::LoadFromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("PrefabHolder: cannot read '" + file + "'; every template left empty");
        *this = PrefabHolder{};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str(), file);
}

} // namespace Ravi

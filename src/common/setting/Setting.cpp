/*
 * Turns a settings asset into a Setting and stores the pointer to the registered one. File text is
 * read whole and passed to ReadJsonText, which starts from the code defaults and lets the JSON
 * overwrite them. Read and ReadJsonText answer failure with nullopt; Load and FromJsonText replace
 * that with a default Setting.
 */
#include "common/setting/Setting.h"

#include "common/json/JsonFields.h"
#include "engine/Log.h"

#include <fstream>
#include <sstream>

Setting* Setting::SetCurrentSetting(Setting* setting) {
    // Only the pointer is kept, so the object must outlive its use here.
    currentSetting = setting;
    return setting;
}

const Setting& Setting::Defaults() {
    static const Setting defaults;
    return defaults;
}

std::optional<Setting> Setting::ReadJsonText(std::string_view text, std::string_view sourceName) {
    Setting setting;
    std::string error;
    const auto document = common::ParseJsonText(text, error);
    if (!document || !document->is_object()) {
        // Valid JSON that is not an object, such as an array, has no parser message to append.
        engine::Log::Report(std::string(sourceName) + ": not a JSON object" +
                            (error.empty() ? std::string() : " (" + error + ")"));
        return std::nullopt;
    }
    // The asset is written in full, so a key it lacks is as worth a line as a bad value.
    const common::JsonReadRules rules{.source = std::string(sourceName), .reportMissing = true};
    common::ReadJson(*document, setting, common::JsonPath("", &rules));
    return setting;
}

std::optional<Setting> Setting::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Report(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadJsonText(text.str(), file.string());
}

Setting Setting::Load(const std::filesystem::path& file) {
    return Read(file).value_or(Setting());
}

Setting Setting::FromJsonText(std::string_view text, std::string_view sourceName) {
    return ReadJsonText(text, sourceName).value_or(Setting());
}

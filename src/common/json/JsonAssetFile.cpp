/*
 * Reads a whole file into memory and passes it to ParseJsonText, turning each failure into one
 * reported line and an empty result.
 */
#include "common/json/JsonAssetFile.h"

#include "engine/Log.h"

#include <fstream>
#include <sstream>

namespace common {

std::optional<Json> ReadJsonAssetDocument(const std::string& file, std::string_view who) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Report(std::string(who) + ": cannot read '" + file + "'");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto doc = ParseJsonText(text.str(), error);
    if (!doc || !doc->is_object()) {
        // Text such as [1, 2] parses but is no object; error is then empty and the bracketed
        // reason is left out.
        engine::Log::Report(std::string(who) + ": '" + file + "' is not a JSON object" +
                            (error.empty() ? std::string() : " (" + error + ")"));
        return std::nullopt;
    }
    return doc;
}

} // namespace common

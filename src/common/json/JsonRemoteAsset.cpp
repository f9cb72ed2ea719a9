#include "common/json/JsonRemoteAsset.h"

#include "engine/Log.h"

namespace Ravi::JsonConverterExtensions {

std::optional<common::Json> ParseRemoteObject(std::string_view text) {
    // The remote default is the empty text: nothing to overwrite, nothing wrong.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    std::string error;
    auto doc = common::ParseJsonText(text, error);
    if (doc && !doc->is_object()) error = "the document is not an object";
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Json Error = " + error);
        return std::nullopt;
    }
    return doc;
}

} // namespace Ravi::JsonConverterExtensions

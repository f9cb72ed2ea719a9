#pragma once
#include "common/json/JsonFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The JSON object in a designer asset's file; nothing, with a log line naming who, when the file
// cannot be read or holds no JSON object.
std::optional<Json> ReadJsonAssetDocument(const std::string& file, std::string_view who);

// Reads a designer asset written in full: what the document leaves out or misspells is logged
// with who and keeps the code default, a value of the wrong kind keeps it too. False when there is
// no document (see above); the asset is then left as it was.
template <JsonRecord R> bool ReadDesignerAsset(const std::string& file, R& asset, std::string_view who) {
    const auto doc = ReadJsonAssetDocument(file, who);
    if (!doc) return false;
    const JsonReadRules rules{.source = std::string(who), .reportMissing = true, .reportUnknown = true};
    ReadJson(*doc, asset, JsonPath("", &rules));
    return true;
}

} // namespace common

#include "common/save/Data.h"

#include "engine/Log.h"

namespace Ravi {

using common::ParseJsonText;
using common::ReadJson;
using common::ToJsonText;

std::string SaveToJson(const Data& data) {
    return ToJsonText(data);
}

SaveParseResult ParseSave(std::string_view text) {
    SaveParseResult result;
    auto json = ParseJsonText(text, result.error);
    if (!json) return result;
    if (!json->is_object()) {
        result.error = "the save is not a JSON object";
        return result;
    }
    Data data;
    ReadJson(*json, data, "Save");

    auto& power = data.powerUpData;
    if (power.amountList.size() < power.typeList.size()) {
        engine::Log::Warning("Save.powerUpData: amountList shorter than typeList; padded with zeros");
        power.amountList.resize(power.typeList.size(), 0);
    }
    const auto temp = json->find("tempItemData");
    if (temp != json->end() && temp->is_array() && temp->size() < data.tempItemData.size())
        engine::Log::Warning("Save.tempItemData: fewer than ten entries; padded with zeros");

    result.data = std::move(data);
    return result;
}

} // namespace Ravi

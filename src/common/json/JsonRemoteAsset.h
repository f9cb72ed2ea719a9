#pragma once
#include "common/json/JsonFields.h"

#include <string>
#include <string_view>

namespace Ravi {

namespace JsonConverterExtensions {

// Parses a remote document for an overwrite. Logs "Json Error = <why>" and returns nothing
// when the text is not a JSON object; an empty text is no document and logs nothing.
std::optional<common::Json> ParseRemoteObject(std::string_view text);

// Overwrites the asset's fields that the text names; fields it does not name keep their
// values, names the asset lacks are ignored, a value of the wrong kind keeps the field
// (logged). A text that does not parse leaves the whole asset as it was.
template <common::JsonRecord Asset> void FromJson(Asset& asset, std::string_view text) {
    if (const auto doc = ParseRemoteObject(text)) common::ReadJson(*doc, asset, "");
}

template <common::JsonRecord Asset> std::string ToJson(const Asset& asset) {
    return common::ToJsonText(asset);
}

} // namespace JsonConverterExtensions

// Base of the designer assets that remote JSON overwrites at start. The asset lists its
// fields once, in a static Fields(self, visitor) as the save records do:
//
//     class PriceList : public Ecs::Injectable, public JsonRemoteAsset<PriceList> {
//         template <class Self, class V> static void Fields(Self& s, V&& v) { v("coins", s.coins); }
//     };
template <class Self> class JsonRemoteAsset {
public:
    void GetFromJson(std::string_view text) { JsonConverterExtensions::FromJson(self(), text); }
    std::string ConvertToJson() const { return JsonConverterExtensions::ToJson(self()); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

} // namespace Ravi

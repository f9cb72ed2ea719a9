/*
 * Turns the token document into fixed slots: products by product id, thresholds and windows by
 * their position in LtvData. Parse logs what it refuses and leaves that slot empty, so one bad
 * entry does not cost the others. The lookups answer an empty view for an empty slot or an index
 * out of range. Get holds the one set read from the build's file.
 */
#include "services/analytics/AttributionTokens.h"

#include "common/json/JsonAssetFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/ltv/LtvManager.h"

#include <algorithm>

namespace services {
namespace {

void Refuse(std::string_view who, const std::string& what) {
    engine::Log::Error(std::string(who) + ": " + what + " is refused (six lower-case letters or digits)");
}

// The result has the expected number of slots whatever the file holds, so a bad entry does not
// shift those after it. With expected 3 and the list ["abc123", "BAD", "zzz999", "extra1"], the
// wrong size is logged, entry 1 is refused and the result is abc123, empty, zzz999.
std::vector<std::string> ReadList(const common::Json& document, const char* key, std::size_t expected,
                                  std::string_view who) {
    std::vector<std::string> out(expected);
    const auto it = document.find(key);
    if (it == document.end() || !it->is_array()) {
        engine::Log::Error(std::string(who) + ": \"" + key + "\" is not a list of tokens");
        return out;
    }
    if (it->size() != expected)
        engine::Log::Error(std::string(who) + ": \"" + key + "\" holds " + std::to_string(it->size()) +
                           " tokens, not " + std::to_string(expected));
    for (std::size_t i = 0; i < expected && i < it->size(); ++i) {
        const auto& t = (*it)[i];
        // is_string comes first because reading any other kind of value as a string throws.
        if (t.is_string() && AttributionTokens::IsWellFormed(t.get<std::string>()))
            out[i] = t.get<std::string>();
        else
            Refuse(who, std::string(key) + "[" + std::to_string(i) + "]");
    }
    return out;
}

} // namespace

bool AttributionTokens::IsWellFormed(std::string_view token) {
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

AttributionTokens AttributionTokens::Parse(const common::Json& document, std::string_view who) {
    AttributionTokens out;
    // On a document that is not an object, find gives end(), so such a document is logged rather
    // than thrown on.
    const auto products = document.find("products");
    if (products == document.end() || !products->is_object()) {
        engine::Log::Error(std::string(who) + ": \"products\" is not an object of product -> token");
    } else {
        for (const auto& [name, token] : products->items()) {
            const auto id = ParseProductId(name);
            if (!id) {
                engine::Log::Error(std::string(who) + ": products." + name + " names no product");
                continue;
            }
            if (token.is_string() && IsWellFormed(token.get<std::string>()))
                out.products_[static_cast<std::size_t>(*id)] = token.get<std::string>();
            else
                Refuse(who, "products." + name);
        }
        // An entry refused above is still present under its key, so it is not reported again here
        // as missing.
        for (int i = 0; i < kProductCount; ++i)
            if (out.products_[static_cast<std::size_t>(i)].empty() &&
                products->find(std::string(kCatalogue[static_cast<std::size_t>(i)].storeId)) ==
                    products->end())
                engine::Log::Error(std::string(who) + ": products." +
                                   std::string(kCatalogue[static_cast<std::size_t>(i)].storeId) +
                                   " has no token");
    }
    out.thresholds_ = ReadList(document, "ltvThresholds", LtvData::kThresholds.size(), who);
    out.intervals_ = ReadList(document, "ltvIntervals", LtvData::kIntervals.size(), who);
    return out;
}

const AttributionTokens& AttributionTokens::Get() {
    // Runs once. If the file cannot be read, the default object has empty lists and empty product
    // slots, so the lookups find no token until the program restarts.
    static const AttributionTokens tokens = [] {
        const auto doc = common::ReadJsonAssetDocument(engine::Paths::Asset(kAssetPath), kAssetPath);
        return doc ? Parse(*doc, kAssetPath) : AttributionTokens{};
    }();
    return tokens;
}

// The view points into this object and must not outlast it; the same holds for the two lookups
// below.
std::string_view AttributionTokens::Product(IAPProductID id) const {
    return IsKnownProduct(id) ? std::string_view(products_[static_cast<std::size_t>(id)])
                              : std::string_view();
}

std::string_view AttributionTokens::LtvThreshold(int index) const {
    return index >= 0 && index < static_cast<int>(thresholds_.size())
               ? std::string_view(thresholds_[static_cast<std::size_t>(index)])
               : std::string_view();
}

std::string_view AttributionTokens::LtvInterval(int index) const {
    return index >= 0 && index < static_cast<int>(intervals_.size())
               ? std::string_view(intervals_[static_cast<std::size_t>(index)])
               : std::string_view();
}

} // namespace services

#pragma once
#include "services/shop/IAPProductID.h"

#include <string>
#include <string_view>

namespace services {

// The attribution service's event tokens, a setting of the build
// (assets/settings/attributionTokens.json): one per product for its revenue event, one per
// lifetime-value threshold and one per lifetime-value window. A token is six lower-case letters
// and digits; one that is missing or malformed is refused at load with a line naming it, and its
// report is then not sent.
class AttributionTokens {
public:
    static constexpr const char* kAssetPath = "settings/attributionTokens.json";

    // The tokens read from the build's file at first use.
    static const AttributionTokens& Get();
    // Reads a document (tests, tools); what it refuses stays empty.
    static AttributionTokens Parse(const common::Json& document, std::string_view who);

    static bool IsWellFormed(std::string_view token);

    // Empty when the product or the index has no usable token.
    std::string_view Product(IAPProductID id) const;
    std::string_view LtvThreshold(int index) const;
    std::string_view LtvInterval(int index) const;

private:
    std::array<std::string, kProductCount> products_{};
    std::vector<std::string> thresholds_, intervals_;
};

} // namespace services

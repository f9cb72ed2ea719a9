#include "services/analytics/Walrus.h"

#include "services/analytics/AnalyticsSink.h"

#include <algorithm>

namespace WalrusSDK {

Params& Params::Set(std::string key, std::string value) {
    auto it = std::find_if(texts_.begin(), texts_.end(), [&](const auto& p) { return p.first == key; });
    if (it != texts_.end())
        it->second = std::move(value);
    else
        texts_.emplace_back(std::move(key), std::move(value));
    return *this;
}

} // namespace WalrusSDK

namespace Walrus {

void Event(const std::string& type, int level, const WalrusSDK::Params& params) {
    services::AnalyticsSink::Record({type, level, params.texts()});
}

} // namespace Walrus

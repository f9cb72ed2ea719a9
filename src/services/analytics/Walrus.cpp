#include "services/analytics/Walrus.h"

#include "engine/Log.h"
#include "services/analytics/AnalyticsSink.h"

#include <algorithm>

namespace WalrusSDK {

namespace {

template <class T>
void Store(std::vector<std::pair<std::string, T>>& kind, std::string key, T value, const char* kindName) {
    if (kind.size() >= Params::kMaxPerKind) {
        engine::Log::Error(std::string("You cannot set more than 4 ") + kindName +
                           " values for event parameters.");
        return;
    }
    auto it = std::find_if(kind.begin(), kind.end(), [&](const auto& p) { return p.first == key; });
    if (it != kind.end())
        it->second = std::move(value);
    else
        kind.emplace_back(std::move(key), std::move(value));
}

} // namespace

Params& Params::Set(std::string key, std::string value) {
    Store(texts_, std::move(key), std::move(value), "string");
    return *this;
}

Params& Params::Set(std::string key, int value) {
    Store(ints_, std::move(key), value, "int");
    return *this;
}

Params& Params::Set(std::string key, double value) {
    Store(doubles_, std::move(key), value, "double");
    return *this;
}

} // namespace WalrusSDK

namespace Walrus {

void Event(const std::string& type, int level, const WalrusSDK::Params& params) {
    services::AnalyticsSink::Record({type, level, params.texts()});
}

} // namespace Walrus

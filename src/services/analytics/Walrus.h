#pragma once
#include <string>
#include <utility>
#include <vector>

// The publisher SDK's calls the game makes, over the analytics sink stand-in.
namespace WalrusSDK {

// A parameter bag of a custom event.
class Params {
public:
    static Params New() { return Params(); }
    // Stores a text value under the key (replacing an earlier one) and returns the same bag.
    Params& Set(std::string key, std::string value);
    const std::vector<std::pair<std::string, std::string>>& texts() const { return texts_; }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
};

} // namespace WalrusSDK

namespace Walrus {

// The publisher's custom analytics event: its name, the player's level and the parameters.
void Event(const std::string& type, int level, const WalrusSDK::Params& params);

} // namespace Walrus

#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
// mt19937 output is fixed by the standard; the mapping to ranges below is ours, so a seed gives
// the same numbers with every standard library.
std::mt19937& Source() {
    static std::mt19937 source(5489u);
    return source;
}
} // namespace

void Random::InitState(std::uint32_t seed) {
    Source().seed(seed);
}

float Random::value() {
    return static_cast<float>(static_cast<double>(Source()()) / 4294967295.0);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t r = (static_cast<std::uint64_t>(Source()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

std::string Random::DeviceHex(std::size_t digits) {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    out.reserve(digits);
    for (std::size_t i = 0; i < digits; ++i)
        out += kHex[device() & 15u];
    return out;
}

} // namespace engine

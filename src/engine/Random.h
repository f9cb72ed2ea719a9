#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The engine's one source of randomness; a test or the command line sets the seed.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Lower-case hex digits from the device's random source, not the seeded one: ids that must
    // differ between installs and runs (publisher ids, store transactions).
    static std::string DeviceHex(std::size_t digits);
};

} // namespace engine

#include "ecs/framework/Pool.h"

#include <algorithm>
#include <array>
#include <functional>

namespace ecs {

void SortDescending(std::vector<std::uint32_t>& v, std::vector<std::uint32_t>& scratch) {
    if (std::is_sorted(v.begin(), v.end(), std::greater<>())) return;
    if (std::is_sorted(v.begin(), v.end())) {
        std::reverse(v.begin(), v.end());
        return;
    }
    if (v.size() < 1024) {
        std::sort(v.begin(), v.end(), std::greater<>());
        return;
    }
    // Least significant digit first, 11 bits at a time, on the complement so that the counting
    // order comes out highest first.
    constexpr int kBits = 11, kPasses = 3;
    constexpr std::uint32_t kMask = (1u << kBits) - 1;
    std::array<std::array<std::uint32_t, 1u << kBits>, kPasses> counts{};
    for (std::uint32_t x : v)
        for (int p = 0; p < kPasses; ++p)
            ++counts[p][(~x >> (p * kBits)) & kMask];
    if (scratch.size() < v.size()) scratch.resize(v.size());
    // The buffers take turns; each keeps its own storage, so capacities never trade places.
    std::uint32_t* from = v.data();
    std::uint32_t* to = scratch.data();
    const std::size_t n = v.size();
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[p];
        if (std::find(c.begin(), c.end(), n) != c.end()) continue; // one digit for all
        std::uint32_t sum = 0;
        for (auto& count : c) {
            const std::uint32_t here = count;
            count = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i)
            to[c[(~from[i] >> (p * kBits)) & kMask]++] = from[i];
        std::swap(from, to);
    }
    if (from != v.data()) std::copy(from, from + n, v.data());
}

} // namespace ecs

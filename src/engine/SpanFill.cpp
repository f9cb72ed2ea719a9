#include "engine/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The first pixel index whose centre lies at or after v, kept within [lo, hi] before it becomes
// an int so that a point far off the target cannot overflow (and a NaN gives lo).
int FirstCentreAtOrAfter(float v, int lo, int hi) {
    const float i = std::ceil(v - 0.5f);
    if (!(i > static_cast<float>(lo))) return lo;
    return i < static_cast<float>(hi) ? static_cast<int>(i) : hi;
}

// Two channels of a pixel at a time, each in a 16-bit lane: (src x a + dst x (255 - a)) / 255,
// rounded. The source's alpha byte is 255, so the same sum gives the alpha a + dstA x (1 - a).
struct Blender {
    std::uint32_t srcEven, srcOdd, inverse;

    Blender(std::uint32_t src, std::uint32_t a)
        : srcEven((src & 0x00FF00FFu) * a), srcOdd(((src >> 8) & 0x00FF00FFu) * a), inverse(255 - a) {}

    std::uint32_t operator()(std::uint32_t dst) const {
        std::uint32_t even = srcEven + (dst & 0x00FF00FFu) * inverse + 0x00800080u;
        std::uint32_t odd = srcOdd + ((dst >> 8) & 0x00FF00FFu) * inverse + 0x00800080u;
        even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        return even | odd;
    }
};

// One row's run of pixels blended with the colour: four at a time where SSE2 is there, with the
// same sums as Blender, so both give the same bytes.
void BlendSpan(std::uint32_t* p, int n, std::uint32_t src, std::uint32_t a, const Blender& blend) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
    // Two pixels' channels in 16-bit lanes, times alpha, with the rounding bias added.
    const __m128i source =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero),
                                      _mm_set1_epi16(static_cast<short>(a))),
                      _mm_set1_epi16(128));
    auto mix = [&](__m128i d) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, inverse), source);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x),
                         _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero))));
    }
#else
    (void)src;
    (void)a;
#endif
    for (; x < n; ++x)
        p[x] = blend(p[x]);
}

} // namespace

void SpanFiller::AddEdge(Vec2 a, Vec2 b) {
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
    if (a.y == b.y) return; // a level edge crosses no row centre
    const int winding = b.y > a.y ? 1 : -1;
    if (winding < 0) std::swap(a, b);
    // Rows are clipped when filled; this only keeps far-off points from overflowing.
    constexpr int kFar = 1 << 24;
    const int first = FirstCentreAtOrAfter(a.y, -kFar, kFar);
    const int last = FirstCentreAtOrAfter(b.y, -kFar, kFar) - 1;
    if (last < first) return;
    edges_.push_back(Edge{a.x, a.y, (b.x - a.x) / (b.y - a.y), first, last, winding});
}

void SpanFiller::AddOutline(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i)
        AddEdge(points[i], points[(i + 1) % n]);
}

void SpanFiller::Fill(const Target& t, Color c) {
    const std::uint32_t alpha = Channel(c.a);
    if (alpha == 0 || t.clipX0 >= t.clipX1 || t.clipY0 >= t.clipY1) {
        edges_.clear();
        return;
    }
    const std::uint8_t bytes[4] = {Channel(c.r), Channel(c.g), Channel(c.b), 255};
    std::uint32_t src;
    std::memcpy(&src, bytes, sizeof src);
    const Blender blend(src, alpha);

    // Keep the rows inside the clip; an edge starting above it starts at its first row.
    std::erase_if(edges_, [&](const Edge& e) { return e.lastRow < t.clipY0 || e.firstRow >= t.clipY1; });
    for (Edge& e : edges_) {
        e.firstRow = std::max(e.firstRow, t.clipY0);
        e.lastRow = std::min(e.lastRow, t.clipY1 - 1);
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });

    active_.clear();
    std::size_t next = 0;
    int row = edges_.empty() ? t.clipY1 : edges_.front().firstRow;
    while (next < edges_.size() || !active_.empty()) {
        if (active_.empty()) row = std::max(row, edges_[next].firstRow);
        while (next < edges_.size() && edges_[next].firstRow <= row)
            active_.push_back(static_cast<int>(next++));

        const float centre = static_cast<float>(row) + 0.5f;
        crossings_.clear();
        for (std::size_t i = 0; i < active_.size();) {
            const Edge& e = edges_[static_cast<std::size_t>(active_[i])];
            if (e.lastRow < row) {
                active_[i] = active_.back();
                active_.pop_back();
                continue;
            }
            crossings_.push_back({e.x0 + (centre - e.y0) * e.dxdy, e.winding});
            ++i;
        }
        // Few crossings a row, mostly in the order of the row before: insertion sort.
        for (std::size_t i = 1; i < crossings_.size(); ++i) {
            const Crossing k = crossings_[i];
            std::size_t j = i;
            for (; j > 0 && crossings_[j - 1].x > k.x; --j)
                crossings_[j] = crossings_[j - 1];
            crossings_[j] = k;
        }

        auto* pixels =
            reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(row) * t.pitch);
        int winding = 0;
        float start = 0;
        for (const Crossing& k : crossings_) {
            const int before = winding;
            winding += k.winding;
            if (before == 0 && winding != 0) {
                start = k.x;
            } else if (before != 0 && winding == 0) {
                const int x0 = FirstCentreAtOrAfter(start, t.clipX0, t.clipX1);
                const int x1 = FirstCentreAtOrAfter(k.x, t.clipX0, t.clipX1);
                if (alpha == 255) {
                    std::fill(pixels + x0, pixels + std::max(x0, x1), src);
                } else if (x1 > x0) {
                    BlendSpan(pixels + x0, x1 - x0, src, alpha, blend);
                }
            }
        }
        ++row;
    }
    edges_.clear();
}

} // namespace engine

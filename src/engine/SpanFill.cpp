#include "engine/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The first pixel index whose centre lies at or after v, kept within [lo, hi] before it becomes
// an int so that a point far off the target cannot overflow.
int FirstCentreAtOrAfter(float v, int lo, int hi) {
    const float i = std::ceil(v - 0.5f);
    return i < static_cast<float>(lo) ? lo : i > static_cast<float>(hi) ? hi : static_cast<int>(i);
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

        auto* pixels = reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(row) * t.pitch);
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
                } else {
                    for (int x = x0; x < x1; ++x)
                        pixels[x] = blend(pixels[x]);
                }
            }
        }
        ++row;
    }
    edges_.clear();
}

} // namespace engine

#pragma once
#include "engine/Renderer2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Fills a region bounded by edges straight into 32-bit pixels, one row of spans at a time: how
// the software target draws shapes without cutting them into triangles. A pixel is inside when
// its centre has a non-zero winding number, so outlines sharing an edge in opposite directions
// join (a ring, a strip of quads) and nothing inside is blended twice.
class SpanFiller {
public:
    // Pixels of 4 bytes R, G, B, A in memory order; rows pitch bytes apart. Only pixels in
    // [clipX0, clipX1) x [clipY0, clipY1) are touched.
    struct Target {
        std::uint8_t* pixels = nullptr;
        int pitch = 0;
        int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    };

    void Clear() { edges_.clear(); }
    void AddEdge(Vec2 a, Vec2 b);
    // The closed outline through the points, in order.
    void AddOutline(std::span<const Vec2> points);
    // Blends the colour over the region ("source over", straight alpha) and clears the edges.
    void Fill(const Target& target, Color c);

private:
    struct Edge {
        float x0 = 0, y0 = 0, dxdy = 0; // x = x0 + (y - y0) * dxdy
        int firstRow = 0, lastRow = 0;  // rows whose centres the edge crosses
        int winding = 0;
    };
    struct Crossing {
        float x;
        int winding;
    };

    std::vector<Edge> edges_;
    std::vector<int> active_;
    std::vector<Crossing> crossings_;
};

} // namespace engine

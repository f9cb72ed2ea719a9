#pragma once

// Done-once marks of the look systems.
namespace board {

// Done-once marks of the look systems.
struct RenderOrderSetComponent {};

struct ColorSetComponent {};

struct AeroOffsetSetComponent {};

struct ShapeSetComponent {};

struct SlotShapeSetComponent {};

struct ShapeRemovedComponent {};

} // namespace board

#pragma once

namespace board {

// Stored as 32-bit integers by level scenes, templates and box lists: the values are fixed.
enum class ColorType : int { Green = 0, Cyan, Yellow, Blue, Lilac, Red, Pink, Purple, Orange, Grey };
enum class ScrewShape : int { Phillips = 0, Star, Diamond, Triangle };
// Which of the four colours of a ColorType a renderer takes.
enum class ColorReceiverType : int { Panel = 0, PanelShadow, Screw, Module };

inline constexpr int kColorCount = 10;
inline constexpr int kShapeCount = 4;
inline constexpr int kColorReceiverCount = 4;

} // namespace board

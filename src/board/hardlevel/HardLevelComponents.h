#pragma once
#include "engine/Object.h"
#include "engine/UiComponents.h"

// The hard level's marks on the level entity, its HUD badge and its intro popup.
namespace board {

// On the level entity: this level is hard.
struct HardLevelComponent {};
// On the level entity: the hard level has been announced.
struct HardLevelInitComponent {};

// The HUD badge, put on by HardLevelIndicatorProvider.
struct HardLevelIndicatorComponent {
    engine::Handle<engine::Image> image;
};

// On the intro popup, put on by HardLevelMenuProvider; the popup goes by itself after
// kHardLevelMenuSeconds.
struct HardLevelMenuComponent {};

inline constexpr float kHardLevelMenuSeconds = 2;

} // namespace board

#pragma once
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <string>
#include <vector>

// Tooltips: a speech bubble pointing at a spot of the home screen, with a line of text or a row of
// reward icons. Any feature asks for one by putting TooltipSpawnComponent on an entity; one shows
// at a time, and a request made while one is shown is dropped.
namespace ui {

// On which side of the marked point the bubble lies.
enum class TooltipDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

struct TooltipSpawnComponent {
    std::string tooltipText;                 // not empty: a text tooltip
    std::vector<Reward::RewardData> rewards; // shown when there is no text
    engine::Vec3 spawnPosition{};            // world position the arrow marks
    engine::Handle<engine::Transform> parent;
    TooltipDirection direction = TooltipDirection::Down;
    float scale = 1;           // the tooltip's final scale
    float selfDestroyTime = 0; // seconds it stays; 0: the event settings' default
};

// The tag of a shown tooltip (TooltipProvider) and of one reward icon (TooltipRewardDisplayProvider).
struct GameEventTooltipComponent {};
struct TooltipRewardDisplayComponent {};

} // namespace ui

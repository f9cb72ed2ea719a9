#pragma once
#include "common/json/JsonFields.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

#include <array>
#include <string_view>
#include <vector>

// Menu buttons that a screen keeps out of reach while it is open: each blockable group names its
// kind, and every blocker lists the kinds it holds off.
namespace ui {

enum class ButtonType { Coin = 0, Health = 1, Settings = 2 };
inline constexpr std::array<std::string_view, 3> kButtonTypeNames{"Coin", "Health", "Settings"};

} // namespace ui

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<ui::ButtonType> = ui::kButtonTypeNames;

namespace ui {

// One blockable group: its buttons lose interactivity and its objects are hidden while blocked.
struct ButtonControlComponent {
    ButtonType buttonType = ButtonType::Coin;
    std::vector<engine::Handle<engine::Button>> buttons;
    std::vector<engine::Handle<engine::GameObject>> gameObjects;
};

// While its entity carries it, groups of these kinds are blocked.
struct ButtonBlockerComponent {
    std::vector<ButtonType> buttonTypes;
};

struct ButtonOpenedTag {}; // the group is in its open state
struct ButtonClosedTag {}; // the group is blocked

class ButtonControlProvider final : public Ravi::Ecs::Provider<ButtonControlComponent> {
public:
    using Provider::Provider;
};

// A blocker holds only while its object is active: switching the object off lifts it.
class ButtonBlockerProvider final : public Ravi::Ecs::Provider<ButtonBlockerComponent> {
public:
    using Provider::Provider;
    void OnDisable() override;
};

// Scene-file names of the providers. ButtonControlProvider reads "buttonType" (a kind's name),
// "buttons" and "gameObjects" (lists of {"ref": id}); ButtonBlockerProvider reads "buttonTypes"
// (a list of kind names).
void RegisterButtonBlockTypes();

} // namespace ui

#pragma once
#include "engine/UiComponents.h"

namespace common {

// An interface image of its own type that draws exactly as a plain Image does.
class CustomImage final : public engine::Image {};

} // namespace common

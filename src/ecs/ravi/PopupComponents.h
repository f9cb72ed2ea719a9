#pragma once

namespace Ravi::Ecs {

// On the entity of every popup: a popup exists (open while it is not hidden). The popup queue
// puts it there; the level clock stands still while any exists.
struct PopupComponent {};

} // namespace Ravi::Ecs

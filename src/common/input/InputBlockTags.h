#pragma once

namespace common {

// Board tags that stop pointer input from being recorded while any entity carries one.

// Put on once the level is decided; a continue removes it.
struct InputBlockComponent {};
// One entity per bomb explosion; a continue removes them.
struct BombExplodedComponent {};
// While the timed level's warning popup is up.
struct TimerWarningShowingComponent {};

} // namespace common

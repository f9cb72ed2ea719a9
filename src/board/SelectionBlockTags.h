#pragma once
#include "board/blockers/BlockerTags.h"

// Board tags that keep a tapped screw from being selected. They are put on by the blockers and
// by the hammer power-up; the tap reads only whether a screw (or, for the hammer, any entity)
// carries one. Ice and shutters come from the blocker marks; the features that own the rest add
// their data when they are built.
namespace board {

struct ScrewLockComponent {};   // a locked screw waiting for its key
struct SlaveComponent {};       // a screw held by chains
struct HammerReadyComponent {}; // the hammer is armed: the next board tap is a hammer blow

} // namespace board

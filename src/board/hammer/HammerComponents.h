#pragma once

// The hammer power-up as the tap sees it.
namespace board {

// The hammer is armed: the next board tap is a hammer blow.
struct HammerReadyComponent {};

} // namespace board

#pragma once

// Chains: a slave screw is held until its master screw has left.
namespace board {

// A screw held by chains.
struct SlaveComponent {};

} // namespace board

#pragma once

// The tap's one-frame selection and the cover-test service: a feature that must know whether a
// screw is covered puts BlockCheckComponent on it and reads BlockedComponent or UnblockedComponent
// after BlockCheckSystem.
namespace board {

struct SelectedComponent {};

struct BlockCheckComponent {};

struct BlockedComponent {};

struct UnblockedComponent {};

} // namespace board

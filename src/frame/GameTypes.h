#pragma once

namespace frame {

// Registers every behaviour and provider of the game with the engine's scene-file registries.
// Called once by the app before the first scene loads (a static library drops self-registering
// objects, so registration is one explicit list).
void RegisterGameTypes();

} // namespace frame

#pragma once

namespace frame {

enum class GameModeType { Normal = 0, OneShot = 1 };
using GameModeTypes = GameModeType;

// The mode the game scene is built for; process-wide, so it survives scene changes. The home
// scene sets it back to Normal.
struct GameMode {
    static inline ::frame::GameModeType GameModeType = ::frame::GameModeType::Normal;
};

} // namespace frame

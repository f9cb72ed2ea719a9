#pragma once
#include "board/level/Level.h"
#include "board/pieces/PieceComponents.h"

#include <memory>

namespace Game::ManagerSystem {

enum class LevelState { NotStarted = 0, Started = 1, Finish = 2 };

// The level being played; exactly one entity of the game scene carries it.
struct LevelDataComponent {
    // The database's record (the database outlives the scene); null only when no level exists.
    board::Level* currentLevel = nullptr;
    bool looping = false; // taken from the loop list
    int level = 0;        // the player's level number when the level was chosen
    // The number of the level on the board: level, or a later one once levels that would not
    // load were skipped for the next in play order (set when a level has loaded).
    int playedLevel = 0;
    int originalIndex = 0; // main-sequence position, or the level number once all were played
    int score = 0;
    // The level scene's own box list, shared rather than copied; null until the scene has loaded.
    std::shared_ptr<board::SlotModuleList> slotModules;
    float playTime = 0;       // seconds of play
    int keepPlayingCount = 0; // continues granted in this level
};

struct LevelStateComponent {
    LevelState levelState = LevelState::NotStarted;
};

// On the level entity once the board has sent the level's result (a win or a fail): later
// result triggers of the same level are dropped. A continue takes it off.
struct LevelResultSentComponent {};

// Request to start the level clock, made on a new entity when the level starts.
struct StartTimerComponent {};

} // namespace Game::ManagerSystem

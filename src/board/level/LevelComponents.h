#pragma once
#include "board/pieces/BoardComponents.h"

#include <memory>

namespace Ravi::LevelSystem {
class Level;
}

namespace Game::ManagerSystem {

// On the level entity; exactly one entity carries it in the game scene.
struct LevelDataComponent {
    Ravi::LevelSystem::Level* currentLevel = nullptr; // the database's record being played
    bool looping = false;
    int level = 0;
    int originalIndex = 0;
    int score = 0;
    // The level's box list, shared with the scene's LevelDataInjector once injected; null before.
    std::shared_ptr<board::SlotModuleList> slotModules;
    float playTime = 0;
    int keepPlayingCount = 0;
};

// One-frame event: the level's content has loaded.
struct LevelLoadedEvent {
    int level = 0; // the save's level
};

} // namespace Game::ManagerSystem

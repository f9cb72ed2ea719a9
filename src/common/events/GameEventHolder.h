#pragma once
#include "common/events/GameEventType.h"
#include "ecs/ravi/Injection.h"

#include <algorithm>
#include <vector>

// What the home screen asks of the live events' settings. The game runs no live event yet: the
// holder lists none, so no level is a one-shot Treasure Climb step. The live-event framework
// fills the holder later; the callers stay as they are.
namespace Ravi {

// The settings of one live event.
class GameEventSO {
public:
    explicit GameEventSO(GameEventType type) : eventType(type) {}
    virtual ~GameEventSO() = default;
    GameEventType eventType;
};

// Every live event's settings.
class GameEventHolderSO : public Ecs::Injectable {
public:
    // The settings of that event; null when the holder has none.
    virtual const GameEventSO* GetGameEventSO(GameEventType eventType) const {
        (void)eventType;
        return nullptr;
    }
};

} // namespace Ravi

namespace GameEvents::TreasureClimb {

// The Treasure Climb's settings: which climb steps are played as one-shot levels.
class TreasureClimbSO : public Ravi::GameEventSO {
public:
    TreasureClimbSO() : GameEventSO(Ravi::GameEventType::TreasureClimb) {}
    std::vector<int> oneShotLevelIndexes;

    bool IsOneShotLevel(int levelIndex) const {
        return std::find(oneShotLevelIndexes.begin(), oneShotLevelIndexes.end(), levelIndex) !=
               oneShotLevelIndexes.end();
    }
};

} // namespace GameEvents::TreasureClimb

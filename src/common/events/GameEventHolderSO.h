#pragma once
#include "common/events/GameEventType.h"
#include "ecs/ravi/Injection.h"
#include "engine/Template.h"

#include <algorithm>
#include <memory>
#include <vector>

// What the home screen and the fail menu ask of the live events. The game runs no live event
// yet: the holder lists none, so no level is a one-shot Treasure Climb step and no event asks for
// a fail card. The live-event framework fills the holder later; the callers stay as they are.
namespace Ravi {

// The settings of one live event.
class GameEventSO {
public:
    explicit GameEventSO(GameEventType type) : eventType(type) {}
    virtual ~GameEventSO() = default;
    GameEventType eventType;
    std::shared_ptr<const engine::Template> failContentPrefab; // the fail menu's give-up card, or none
};

// One give-up card of the fail menu and the live event it warns about.
struct FailContent {
    std::shared_ptr<const engine::Template> content;
    GameEventType eventType = GameEventType::Empty;
};

// Every live event's settings, and which of them run.
class GameEventHolderSO : public Ecs::Injectable {
public:
    struct ActiveEvent {
        GameEventType type = GameEventType::Empty;
        bool started = false;
        std::shared_ptr<const engine::Template> failContentPrefab; // none: the event shows no fail card
    };

    // The settings of that event; null when the holder has none.
    virtual const GameEventSO* GetGameEventSO(GameEventType eventType) const {
        (void)eventType;
        return nullptr;
    }

    // One card per started event that asks for one, in the table's order.
    std::vector<FailContent> GetFailContents() const {
        std::vector<FailContent> cards;
        for (const ActiveEvent& e : activeEvents)
            if (e.started && e.failContentPrefab) cards.push_back({e.failContentPrefab, e.type});
        return cards;
    }

    std::vector<ActiveEvent> activeEvents;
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

#pragma once
#include "common/events/GameEventType.h"
#include "ecs/ravi/Injection.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace Ravi {

// One give-up card of the fail menu and the live event it warns about.
struct FailContent {
    std::shared_ptr<const engine::Template> content;
    GameEventType eventType = GameEventType::Empty;
};

// The live events of the game and which of them run. No live event runs yet: the active-event
// table is empty, so no event asks for a fail card; the event framework fills the table.
class GameEventHolderSO : public Ecs::Injectable {
public:
    struct ActiveEvent {
        GameEventType type = GameEventType::Empty;
        bool started = false;
        std::shared_ptr<const engine::Template> failContentPrefab; // none: the event shows no fail card
    };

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

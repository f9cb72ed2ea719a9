#pragma once
#include "board/timer/TimerComponents.h"
#include "common/input/InputBlockTags.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

namespace debugtools {

// Would keep the timed levels' popups away: it holds the popup queue back while it runs, closes
// every timed-level menu, drops the time warnings and stops the timers. Kept for its contract;
// no installer adds it, so it never runs in play.
class PopUpControlSystem final : public Ravi::Ecs::UpdateSystem {
public:
    bool _isWindowActive = false; // nothing reads it
    Ravi::Ecs::Query<board::TimerLevelMenuComponent> timerMenus{this};
    Ravi::Ecs::Query<common::TimerWarningShowingComponent> warnings{this};
    Ravi::Ecs::Query<board::TimerComponent, board::TimerTickingComponent> tickingTimers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace debugtools

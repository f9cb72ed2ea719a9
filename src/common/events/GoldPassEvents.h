#pragma once
#include "ecs/ravi/EventHub.h"

// One frame: the store's fulfilment granted a gold pass (stage = the step it was bought at). The
// battle pass sends them; the fail popup continues its level on them and the analytics report them.
namespace GameEvents::BattlePass {

struct RegularGoldPassPurchasedEvent : Ravi::Ecs::IEvent {
    int stage = 0;
};
struct UltimateGoldPassPurchasedEvent : Ravi::Ecs::IEvent {
    int stage = 0;
};

} // namespace GameEvents::BattlePass

#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/treasureclimb/TreasureClimbComponents.h"

// The Treasure Climb's scene objects: what its templates put on their entities.
namespace GameEvents::TreasureClimb {

// The one-shot level's start banner (its object also carries InGameNotificationProvider).
class OneShotLevelInGameNotificationProvider final
    : public Ravi::Ecs::Provider<OneShotLevelInGameNotificationComponent> {};

void RegisterTreasureClimbProviderTypes();

} // namespace GameEvents::TreasureClimb

#include "events/treasureclimb/TreasureClimbProviders.h"

namespace GameEvents::TreasureClimb {

void RegisterTreasureClimbProviderTypes() {
    Ravi::Ecs::RegisterProvider<OneShotLevelInGameNotificationProvider>(
        "OneShotLevelInGameNotificationProvider");
}

} // namespace GameEvents::TreasureClimb

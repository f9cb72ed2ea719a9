#pragma once
#include "events/bullseye/BullseyeComponents.h"
#include "events/framework/ScoreBoardProviders.h"

// The Bullseye's scene behaviours on its templates.
namespace GameEvents::Bullseye {

// The home-screen icon: a tap sends BullseyeIconClickEvent.
class BullseyeIconProvider final
    : public Ravi::ScoreBoard::IconProviderOf<BullseyeIconComponent, BullseyeIconClickEvent> {};
// The in-level note; its system writes the multiplier.
class BullseyeInGameNotificationProvider final
    : public Ravi::ScoreBoard::TaggedProviderOf<BullseyeInGameNotificationComponent,
                                                BullseyeInGameNotificationInitComponent> {};
class BullseyeMultiplierChangeAnimProvider final
    : public Ravi::Ecs::Provider<BullseyeMultiplierChangeAnimComponent> {};

class BullseyeMenuProvider final
    : public Ravi::ScoreBoard::TaggedProviderOf<BullseyeMenuComponent, InitBullseyeMenuComponent> {};
// The finished panel: collect taps on new entities.
class BullseyeFinishedPanelProvider final : public Ravi::Ecs::Provider<BullseyeFinishedPanelComponent> {
public:
    void CollectClickedHandler();
    void Start() override;
};

// Scene-file names of the Bullseye's behaviours.
void RegisterBullseyeProviderTypes();

} // namespace GameEvents::Bullseye

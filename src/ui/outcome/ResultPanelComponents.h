#pragma once
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

// The stand-in fail panel (until the fail menu is built): a continue button with its price and a
// try-again button. FailPanelProvider puts it on the panel template's root.
namespace ui {

struct FailPanelComponent {
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> retryButton;
    Game::ManagerSystem::FailType failType = Game::ManagerSystem::FailType::OutOfSlots;
    int price = 0;
};

class FailPanelProvider final : public Ravi::Ecs::Provider<FailPanelComponent> {
public:
    using Provider::Provider;
};

// Scene-file name of the provider (its four handles as {"ref": id}).
void RegisterResultPanelTypes();

} // namespace ui

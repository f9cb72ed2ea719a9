#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

#include <string>

namespace engine {
class UiParticleBurst;
}

namespace ui {
class ChestUIProvider;
}

namespace debug {

// The interface kit's gallery: three buttons open the popup template through the popup queue,
// one for each request kind, and one plays a particle burst to the coin counter. The popups'
// close and OK buttons close them the way features do: the hide animation, then removal. A chest
// widget shows its rewards in a tooltip when tapped.
class GalleryScreen final : public engine::Behaviour {
public:
    engine::Handle<engine::Button> openButton;      // Open, priority -1
    engine::Handle<engine::Button> immediateButton; // ImmediateOpen: hides what is open
    engine::Handle<engine::Button> tempButton;      // TempOpen: forgotten when anything is open
    engine::Handle<engine::Button> burstButton;
    engine::Handle<engine::UiParticleBurst> burst;
    std::string popupTemplate;                 // path under assets/
    engine::Handle<ui::ChestUIProvider> chest; // given a few rewards to show in its tooltip

    void Start() override;

private:
    void ShowChestRewards();
};

void RegisterGalleryTypes();

} // namespace debug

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
// one for each request kind, one plays a particle burst to the coin counter, one asks for a banner
// and one opens a fail popup whose offer cards run as a carousel. The popups' close and OK buttons
// close them the way features do: the hide animation, then removal. A chest widget shows its
// rewards in a tooltip when tapped.
class GalleryScreen final : public engine::Behaviour {
public:
    engine::Handle<engine::Button> openButton;      // Open, priority -1
    engine::Handle<engine::Button> immediateButton; // ImmediateOpen: hides what is open
    engine::Handle<engine::Button> tempButton;      // TempOpen: forgotten when anything is open
    engine::Handle<engine::Button> burstButton;
    engine::Handle<engine::UiParticleBurst> burst;
    engine::Handle<ui::ChestUIProvider> chest;   // given a few rewards to show in its tooltip
    engine::Handle<engine::Button> bannerButton; // asks for an in-level banner
    engine::Handle<engine::Button> offersButton; // opens a fail popup with three offer cards
    std::string popupTemplate;                   // path under assets/
    std::string bannerTemplate;                  // path under assets/
    std::string offersTemplate;                  // path under assets/

    void Start() override;

private:
    void ShowChestRewards();
};

void RegisterGalleryTypes();

} // namespace debug

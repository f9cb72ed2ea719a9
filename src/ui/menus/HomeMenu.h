#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"

// The home screen's menu buttons: settings, shop and remove-ads.
namespace ui {

struct HomeMenuComponent {
    engine::Handle<engine::GameObject> removeAdsButton;
};

class HomeMenuProvider final : public Ravi::Ecs::Provider<HomeMenuComponent> {
public:
    using Provider::Provider;

    // Each sends its request on the provider's world (the home scene's).
    void Settings();
    void RemoveAds();
    void Shop();
};

void RegisterHomeMenuTypes();

} // namespace ui

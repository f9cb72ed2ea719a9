#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// A rewarded-ad button's two faces: a spinner while no video is ready, its label once one is.
namespace services {

// On each rewarded-ad button (RewardedLoadingProvider).
struct RewardedLoadingComponent {
    engine::Handle<engine::GameObject> loadingObject; // the spinner
    engine::Handle<engine::GameObject> textObject;    // the label
    // Once the label has shown, the button leaves the spinner's control for good.
    bool oneShot = false;
};

// Which face the button shows; a new button carries neither.
struct RewardedLoadingOpenTag {};  // the spinner
struct RewardedLoadingCloseTag {}; // the label

class RewardedLoadingProvider final : public Ravi::Ecs::Provider<RewardedLoadingComponent> {
public:
    using Provider::Provider;
};

// Scene-file name: {"type": "RewardedLoadingProvider", "loadingObject": {"ref": id},
//                   "textObject": {"ref": id}, "oneShot": false}
void RegisterAdsTypes();

} // namespace services

#pragma once
#include "common/events/GameEventHolderSO.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

#include <vector>

// The popup of a lost level. Its offer cards sit in the fail-offer carousel, which runs while a
// fail popup exists.
namespace ui {

struct FailMenuComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::GameObject> faiOfferParent; // the fail-offer card
    engine::Handle<engine::GameObject> hardLevelOfferParent;
    engine::Handle<engine::GameObject> battlePassOfferParent;
    engine::Handle<engine::Text> continuePriceText;
    engine::Handle<engine::RectTransform> content; // holds the reason and give-up cards
    Game::ManagerSystem::FailType failType = Game::ManagerSystem::FailType::OutOfSlots;
    std::vector<engine::Handle<engine::GameObject>> activeContents; // cards in content, oldest first
    engine::Handle<engine::Animator> animator;
    std::vector<Ravi::FailContent> giveUpItemsList;
    int giveUpItemCount = 0;
    int giveUpTryCount = 0;
};

class FailMenuProvider final : public Ravi::Ecs::Provider<FailMenuComponent> {
public:
    using Provider::Provider;
};

// Scene-file name of the provider: "parent", "faiOfferParent", "hardLevelOfferParent",
// "battlePassOfferParent", "continuePriceText", "content" and "animator" as {"ref": id}.
void RegisterFailMenuTypes();

} // namespace ui

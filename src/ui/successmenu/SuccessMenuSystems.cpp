/*
 * Opens the success screen when the world holds a LevelSuccessEvent, setting the rewarded parts
 * and the reward text on each menu the query finds.
 */
#include "ui/successmenu/SuccessMenuSystems.h"

#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ui {

void SuccessMenuSystem::OnUpdate(float) {
    if (!Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
    if (!dataManager || !priceList) {
        engine::Log::Error(
            "SuccessMenuSystem: no DataManager or PriceList injected; the success screen stays shut");
        return;
    }
    const int level = dataManager->GameData.level; // already raised for the won level
    // Strictly below: with a first claim level of 5, level 5 hides the rewarded parts and level 6
    // shows them.
    const bool show = Ravi::RemoteManager::FirstRwClaimLevel() < level;
    menus.ForEach([&](ecs::Entity, SuccessMenuComponent& menu) {
        // Set both ways, so parts left on or off by an earlier win are corrected too.
        if (engine::GameObject* o = menu.rewardedButton.Get()) o->SetActive(show);
        if (engine::GameObject* o = menu.rewardGroup.Get()) o->SetActive(show);
        if (engine::GameObject* o = menu.parent.Get()) o->SetActive(true);
        if (engine::Text* t = menu.rewardText.Get())
            t->text = std::to_string(priceList->GetLevelReward(level));
    });
}

} // namespace ui

#pragma once
#include "board/hammer/HammerComponents.h"
#include "board/hardlevel/HardLevelComponents.h"
#include "board/ice/IceComponents.h"
#include "board/level/LevelComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/prices/PriceList.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "ui/failmenu/FailMenuComponents.h"
#include "ui/lives/LivesComponents.h"

#include <vector>

namespace ui {

// The price shown for a continue after a fail of that type, at the level's continue count: the
// slot list for OutOfSlots, the bomb list for every other type (as the continue is charged).
int FailContinuePrice(const common::PriceList& prices, Game::ManagerSystem::FailType type, int continues);

// Whether a continue would change anything: a stuck board needs ice or shutters to strip, a
// time-out needs the level's bonus seconds. Other types always may go on.
bool FailContinueOffered(ecs::World& world, Game::ManagerSystem::FailType type);

// Places the cards of a give-up slide at progress (0..1) in a container of width w: the newest
// slides in from w to 0, the one before it from 0 to -w, older ones from -w to -2w.
void PlaceGiveUpCards(const std::vector<engine::Handle<engine::GameObject>>& cards, float w, float progress);

// Opens one fail popup per level end and fills it once it exists: price, offer cards, reason card.
// A granted continue removes it with its cards; a later fail opens a new one.
class FailMenuSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<board::HardLevelComponent> hardLevels{this};
    Ravi::Ecs::Query<board::HammerReadyComponent> armedHammers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    Game::ManagerSystem::FailType failType = Game::ManagerSystem::FailType::OutOfSlots;

private:
    void Fill(ecs::Entity popup, FailMenuComponent& menu);
    bool requested_ = false; // a fail popup is asked for or open
};

// One give-up press on the fail popup: the next warning card, or, after the last, the close.
class FailMenuGiveUpSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<GiveUpTriedComponent> presses{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Slides the fail popup's give-up cards.
class FailMenuGiveUpItemInsertSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<AddGiveUpItemComponent> requests{this};
    void OnUpdate(float deltaTime) override;
};

// The fail popup's give-up list: one card per running live event that asks for one.
class DefaultGiveUpItemFillSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> eventHolder{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The one-shot game's give-up list: the Treasure Climb card.
class OneShotGiveUpItemFillSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> eventHolder{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool warned_ = false;
};

// After the last give-up step: closes the fail popup, announces the give-up, then offers the
// try-again popup (canRetry, and a life to spare or infinite lives, with the home screen) or ends
// the level.
class FailMenuCloseSystem final : public Ravi::Ecs::UpdateSystem {
public:
    explicit FailMenuCloseSystem(bool canRetry = true) : canRetry_(canRetry) {}
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<CloseFailMenuComponent> requests{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    Ravi::Ecs::Query<CurrentHealthComponent> lives{this};
    void OnUpdate(float deltaTime) override;
    bool canRetry() const { return canRetry_; }

private:
    bool canRetry_;
};

// One give-up press on the are-you-sure popup: the next warning card while cards remain.
class AreYouSureMenuGiveUpSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<GiveUpTriedComponent> presses{this};
    Ravi::Ecs::Query<AreYouSurePopUpComponent> popups{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Fills the are-you-sure popup's give-up list and slides its cards into its card row.
class GiveUpItemInsertSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Ravi::GameEventHolderSO> eventHolder{this};
    Ravi::Ecs::Query<AreYouSurePopUpComponent> popups{this};
    Ravi::Ecs::Query<AddGiveUpItemComponent> requests{this};
    Ravi::Ecs::Query<GiveUpItemContentComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> rows{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace ui

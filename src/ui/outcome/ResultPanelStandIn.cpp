/*
 * Opens a fail panel when a level is lost, fills in its title and price, and wires its two
 * buttons. A press closes nothing by itself: continue sends an event, and try again creates an
 * entity that asks for the restart. failPanel_ remembers the open panel, so a second fail does not
 * stack another, and KeepPlayingPurchasedEvent clears it so that a later fail can open a new one.
 * won_ stays set after a success and ends the opening of panels.
 */
#include "ui/outcome/ResultPanelStandIn.h"

#include "board/level/LevelFlowComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/remote/RemoteManager.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ui {

using Game::ManagerSystem::FailType;

namespace {

// A label the template leaves unset is skipped, so the panel still opens without a title or price
// text.
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

// The component of the panel's provider P, or null (logged) when the template lacks it.
template <class P> auto* PanelOf(engine::GameObject* root, const char* path) {
    P* provider = root ? root->GetComponentInChildren<P>(true) : nullptr;
    if (root && !provider)
        engine::Log::Error(std::string("ResultPanelStandInSystem: ") + path + " has no provider");
    return provider ? &provider->Get() : nullptr;
}

} // namespace

// OnUpdate opens no panel for Retry, so this system does not itself ask for that text.
const char* ResultPanelStandInSystem::FailText(FailType type) {
    switch (type) {
    case FailType::OutOfSlots:
        return "Out of slots";
    case FailType::BombExploded:
        return "A bomb went off";
    case FailType::IceLast:
    case FailType::ShutterLast:
        return "Board is stuck";
    case FailType::TimeOut:
        return "Out of time";
    case FailType::Retry:
        return "Try again";
    }
    return "Level failed";
}

// Only OutOfSlots has its own cost; the other types share the bomb cost, so a TimeOut with a
// keepPlayingCount of 2 is priced by GetLevelContinueBombCost(2).
int ResultPanelStandInSystem::ContinuePrice(const common::PriceList& prices, FailType type, int continues) {
    return type == FailType::OutOfSlots ? prices.GetLevelContinueCost(continues)
                                        : prices.GetLevelContinueBombCost(continues);
}

void ResultPanelStandInSystem::OnAwake() {
    failTemplate_ = engine::Template::Load(kFailPanel);
    if (!dataManager || !priceList)
        engine::Log::Error(
            "ResultPanelStandInSystem: no DataManager or PriceList injected; results show no coins");
}

void ResultPanelStandInSystem::OnUpdate(float) {
    ecs::World& w = *world();
    using namespace Game::ManagerSystem;
    // Comes before the fail check, so a fail arriving in the same run as the purchase finds no
    // open panel and gets a fresh one. It also comes before the return for a won level, so a panel
    // can still be closed then.
    if (Ravi::Ecs::HasEvent<KeepPlayingPurchasedEvent>(w) && failPanel_) {
        engine::GameObject::Destroy(failPanel_.Get());
        failPanel_ = nullptr;
    }
    if (won_) return; // a level has one win
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(w)) {
        won_ = true;
        return;
    }
    const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(w);
    if (!fails.empty() && !failPanel_ && fails.front().type != FailType::Retry) ShowFail(fails.front().type);
}

void ResultPanelStandInSystem::ShowFail(FailType type) {
    if (!failTemplate_) return; // logged by the loader
    engine::GameObject* root = failTemplate_->Instantiate();
    failPanel_ = root;
    FailPanelComponent* panel = PanelOf<FailPanelProvider>(root, kFailPanel);
    if (!panel) return;
    const ecs::Entity level = levels.FirstOrDefault();
    // Without a level entity the price is the one for a count of 0.
    const int continues =
        level ? world()->GetPool<Game::ManagerSystem::LevelDataComponent>().Get(level).keepPlayingCount : 0;
    static const common::PriceList kDefaults;
    panel->failType = type;
    panel->price = ContinuePrice(priceList ? *priceList : kDefaults, type, continues);
    SetText(panel->titleText, FailText(type));
    SetText(panel->priceText, std::to_string(panel->price));
    ecs::World* w = world();
    // After a time-out only the level's bonus seconds help: without them no continue is offered.
    if (engine::Button* button = panel->continueButton.Get();
        button && type == FailType::TimeOut && !board::TimeOutContinueOffered(*w, level))
        button->gameObject().SetActive(false);
    // The listener keeps a plain world pointer, so each click first checks that this world is
    // still live.
    if (engine::Button* button = panel->continueButton.Get())
        button->onClick.AddListener([w, type] {
            // The panel stays open until the purchase event comes, so a continue that is not
            // granted changes nothing here.
            if (ecs::World::IsLive(w))
                Ravi::Ecs::SendEvent(*w, Game::ManagerSystem::KeepPlayingAttendedEvent{{}, type, false});
        });
    engine::Handle<engine::Button> continueButton = panel->continueButton;
    if (engine::Button* button = panel->retryButton.Get()) {
        // Handles are captured instead of pointers, so a click finds null in place of a button
        // that was destroyed.
        engine::Handle<engine::Button> retry(button);
        button->onClick.AddListener([w, retry, continueButton] {
            if (!ecs::World::IsLive(w)) return;
            // Once: the level restarts a moment later, as the try-again popup has it.
            for (engine::Button* b : {retry.Get(), continueButton.Get()})
                if (b) b->interactable = false;
            w->GetPool<Game::ManagerSystem::LevelRestartDelayedComponent>().Set(
                w->CreateEntity(), Game::ManagerSystem::LevelRestartDelayedComponent{0, true, 0.25f});
        });
    }
}

void RegisterResultPanelTypes() {
    Ravi::Ecs::RegisterProvider<FailPanelProvider>(
        "FailPanelProvider", [](const engine::Fields& f, FailPanelProvider& p) {
            common::RefComponent(f, "titleText", p.value.titleText);
            common::RefComponent(f, "priceText", p.value.priceText);
            common::RefComponent(f, "continueButton", p.value.continueButton);
            common::RefComponent(f, "retryButton", p.value.retryButton);
        });
}

} // namespace ui

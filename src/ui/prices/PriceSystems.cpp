/*
 * Handles coins from the starting grant to the purchase of power-ups. A checkout is an entity that
 * moves along by tags: the affordable check swaps its waiting tag for one of two verdicts, and
 * PurchaseSystem acts on the verdict and marks the entity for removal. Price labels are filled
 * apart from this, once when new and again on request. Both paths read the same price list, so a
 * checkout does not depend on what a label shows.
 */
#include "ui/prices/PriceSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/items/ItemRequests.h"
#include "common/items/ItemsSave.h"
#include "common/level/LevelEvents.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticles.h"
#include "engine/Log.h"
#include "services/shop/ShopEvents.h"

#include <charconv>
#include <string>

namespace ui {

using namespace common;

// ---- MoneyInitSystem ----

void MoneyInitSystem::OnAwake() {
    // The flag is left untouched here, so a later start with both present can still grant the
    // coins.
    if (!dataManager || !priceList) {
        engine::Log::Error("MoneyInitSystem: no DataManager or PriceList injected; no starting coins");
        return;
    }
    auto& data = dataManager->GameData;
    if (data.initMoneyReceived) return;
    dataManager->Items().AddItem(Ravi::ItemType::Coin, priceList->initialMoney, "StartedMoney");
    // Set before Save, so the coins and the flag are stored together; a save with the coins alone
    // would grant them again at the next start.
    data.initMoneyReceived = true;
    dataManager->Save();
}

// ---- PriceDisplaySystem ----

void PriceDisplaySystem::OnAwake() {
    newLabels.Without<PriceInitComponent>();
    world()->GetPool<UpdatePricesComponent>().Add(world()->CreateEntity());
}

// The price is stored even when the tag has no text to show it, and is 0 without a price list.
void PriceDisplaySystem::Fill(PriceTagComponent& tag) const {
    tag.price = priceList ? priceList->Get(tag.priceType) : 0;
    if (engine::Text* text = tag.priceText.Get()) {
        // Written only when it changes: a label's layout is kept while its text stays.
        char digits[16];
        // to_chars writes no terminating zero, so the text's length comes from the returned end:
        // 250 gives three characters. Sixteen are enough for a 32-bit int, which needs at most 11
        // with its sign.
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, tag.price);
        const std::string_view value(digits, static_cast<std::size_t>(end - digits));
        if (ec == std::errc() && text->text != value) text->text.assign(value);
    }
}

void PriceDisplaySystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& filled = w.GetPool<PriceInitComponent>();
    newLabels.ForEach([&](ecs::Entity e, ItemComponent&, PriceTagComponent& tag) {
        Fill(tag);
        filled.Add(e);
    });
    requests.ForEach([&](ecs::Entity e, UpdatePricesComponent&) {
        labels.ForEach([&](ecs::Entity, ItemComponent&, PriceTagComponent& tag) { Fill(tag); });
        // Dropping the request makes it count for one refresh.
        w.GetPool<UpdatePricesComponent>().Remove(e);
    });
}

// ---- AffordableCheckSystem ----

void AffordableCheckSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    waiting.ForEach(
        [&](ecs::Entity e, CheckAffordableComponent&, PowerUpCheckOutComponent&, PriceTagComponent& tag) {
            // Read again from the list, so the price tested here is also the one PurchaseSystem
            // takes.
            tag.price = priceList ? priceList->Get(tag.priceType) : 0;
            // A price equal to the balance is affordable: 100 coins pay for 100, 99 do not.
            if (dataManager->GameData.money < tag.price)
                w.GetPool<NotAffordableComponent>().Add(e);
            else
                w.GetPool<AffordableComponent>().Add(e);
            // Without this the entity would be tested again on the next update.
            w.GetPool<CheckAffordableComponent>().Remove(e);
        });
}

// ---- PurchaseSystem ----

void PurchaseSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
    // Without a DataManager affordable checkouts stay untouched, while refused ones below are
    // still answered.
    if (dataManager)
        affordable.ForEach([&](ecs::Entity e, AffordableComponent&, PowerUpCheckOutComponent& checkout,
                               PriceTagComponent& tag) {
            // A negative count spends coins through the same call that stocks the units on the
            // next line.
            dataManager->Items().AddItem(Ravi::ItemType::Coin, -tag.price,
                                         std::string(Ravi::ItemTypeName(checkout.type)));
            dataManager->Items().AddItem(checkout.type, checkout.amount, "");
            // The power-up purchase panel's icon is where the units fly from; no panel, no place.
            engine::Vec3 start{};
            // With several panels the last one that has an icon sets the place.
            panels.ForEach([&](ecs::Entity, board::PowerUpPurchasePanelComponent& panel) {
                if (const engine::Image* icon = panel.icon.Get()) start = icon->transform().position();
            });
            // The stock has just changed, so this asks PowerUpAmountDisplaySystem to refresh its
            // labels.
            w.GetPool<Ravi::PowerUpDisplayUpdateComponent>().Add(w.CreateEntity());
            Ravi::GameExtensions::CreateRewardParticle(w, checkout.amount, checkout.amount, start,
                                                       checkout.type, Reward::ParticleType::Normal);
            // PowerUpPurchasePanelCloseSystem waits for this event to close the buy panel.
            Ravi::Ecs::SendEvent(w, PowerUpPurchasedEvent{{}, checkout.type, tag.priceType});
            // The verdict tag stays on the entity, so it is the removal that keeps a checkout from
            // being charged twice.
            destroy.Set(e, {0});
        });
    notAffordable.ForEach(
        [&](ecs::Entity e, NotAffordableComponent&, PowerUpCheckOutComponent& checkout, PriceTagComponent&) {
            Ravi::Ecs::SendEvent(w, PowerUpCantAffordEvent{{}, checkout.type});
            Ravi::Ecs::SendEvent(w, services::OpenShopEvent{{}, services::ShopOpenCommands::Coin});
            w.GetPool<Game::ManagerSystem::HapticComponent>().Set(
                w.CreateEntity(), Game::ManagerSystem::HapticComponent{HapticPreset::Failure, 0});
            // Refused checkouts go the same way, or the shop would be asked for again on each
            // update.
            destroy.Set(e, {0});
        });
}

// ---- ResetMoneySpentInLevelSystem ----

void ResetMoneySpentInLevelSystem::OnUpdate(float) {
    // Only winning clears the count here; without that event it keeps growing across attempts.
    if (dataManager && Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world()))
        dataManager->GameData.moneySpentCurrentlevel = 0;
}

} // namespace ui

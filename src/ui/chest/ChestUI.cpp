/*
 * Carries a chest widget from its setters and its button to a tooltip request. The provider only
 * leaves components on the widget's entity, the rewards and the click; the system consumes icon
 * requests first and taps second, and a tap creates a separate entity that asks for the tooltip.
 */
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/chest/ChestUIComponents.h"
#include "ui/chest/ChestUISystem.h"
#include "ui/tooltip/TooltipComponents.h"

namespace ui {

void ChestUIComponent::SetIcon(const Reward::ChestSO* chestSo) const {
    if (!chestSo) return;
    if (engine::Image* icon = chestIcon.Get()) icon->image = chestSo->icon;
}

void ChestUIProvider::SetRewards(std::vector<Reward::RewardData> rewards) {
    ecs::World* w = world();
    // Rewards live on the entity, so a call made before it exists is logged and its list is
    // dropped; the caller has to set it again.
    if (!w || !w->IsAlive(entity())) {
        engine::Log::Warning("ChestUIProvider '" + gameObject().name() +
                             "': rewards set before the widget has an entity");
        return;
    }
    w->GetPool<ChestRewardsComponent>().Set(entity(), {std::move(rewards)});
}

void ChestUIProvider::ClickHandler() {
    ecs::World* w = world();
    if (w && w->IsAlive(entity())) w->GetPool<ChestClickComponent>().Add(entity());
}

void ChestUIProvider::Start() {
    common::BindOwnButton(*this, &ChestUIProvider::ClickHandler);
}

void ChestUISystem::OnUpdate(float) {
    ecs::World& w = *world();
    icons.ForEach([&](ecs::Entity e, ChestUIComponent& chest, SetChestIconComponent& request) {
        chest.SetIcon(request.chestSo);
        w.GetPool<SetChestIconComponent>().Remove(e);
    });
    // Matches only with rewards present, so a tap on a widget without them is not consumed here.
    clicked.ForEach(
        [&](ecs::Entity e, ChestUIComponent& chest, ChestRewardsComponent& rewards, ChestClickComponent&) {
            if (chest.showTooltip) {
                engine::Transform* point = chest.tooltipSpawnPoint.Get();
                TooltipSpawnComponent request;
                // Copied rather than moved, so that the widget still has its rewards for the next
                // tap.
                request.rewards = rewards.rewards;
                // Without a spawn point the request carries the zero position and a null parent.
                request.spawnPosition = point ? point->position() : engine::Vec3{};
                request.parent = point;
                request.direction = TooltipDirection::Down;
                request.scale = 1.15f;
                request.selfDestroyTime = 0;
                w.GetPool<TooltipSpawnComponent>().Set(w.CreateEntity(), std::move(request));
            }
            // Outside the showTooltip test, so that a widget with tooltips off does not keep its
            // click.
            w.GetPool<ChestClickComponent>().Remove(e);
        });
}

void RegisterChestUITypes() {
    Ravi::Ecs::RegisterProvider<ChestUIProvider>(
        "ChestUIProvider", [](const engine::Fields& f, ChestUIProvider& p) {
            common::RefTransform(f, "tooltipSpawnPoint", p.value.tooltipSpawnPoint);
            p.value.showTooltip = f.Bool("showTooltip", p.value.showTooltip);
            common::RefComponent(f, "chestIcon", p.value.chestIcon);
        });
}

} // namespace ui

/*
 * Takes every waiting tooltip request off its entity at each update and shows at most one of them,
 * made from the tooltip template.
 */
#include "ui/tooltip/TooltipSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/tooltip/TooltipProviders.h"

namespace ui {

void TooltipSystem::OnUpdate(float) {
    ecs::World& w = *world();
    bool showing = !shown.IsEmpty();
    requests.ForEach([&](ecs::Entity e, TooltipSpawnComponent& request) {
        // Copied before the removal, which ends the stored request that the reference names.
        TooltipSpawnComponent copy = request;
        w.GetPool<TooltipSpawnComponent>().Remove(e);
        if (showing) return;
        const auto& tooltips =
            prefabHolder ? prefabHolder->tooltipPrefabs : Ravi::PrefabHolder::TooltipPrefabs{};
        engine::Transform* parent = copy.parent.Get();
        if (!parent || !tooltips.tooltipPrefab) {
            engine::Log::Warning(
                "TooltipSystem: a tooltip request without a parent or a tooltip template is dropped");
            return;
        }
        engine::GameObject* made = tooltips.tooltipPrefab->Instantiate(parent);
        TooltipProvider* tooltip = made ? made->GetComponent<TooltipProvider>() : nullptr;
        if (!tooltip) {
            engine::Log::Error("TooltipSystem: the tooltip template has no TooltipProvider");
            // An object without a provider could neither be filled nor time itself out, so it is
            // not left under the parent.
            if (made) engine::GameObject::Destroy(made);
            return;
        }
        tooltip->Show(std::move(copy), tooltips.tooltipRewardDisplayPrefab);
        // Set only after success, so when one request fails, the next in the same update still
        // gets its chance.
        showing = true;
    });
}

} // namespace ui

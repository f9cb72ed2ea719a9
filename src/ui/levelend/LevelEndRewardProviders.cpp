/*
 * Registers the providers of the level-end coins under their scene-file names, with readers that
 * copy the fields into each provider's component value; the spawn point has no fields and needs no
 * reader.
 */
#include "common/templates/ProviderFields.h"
#include "ui/levelend/LevelEndRewardComponents.h"

namespace ui {

void RegisterLevelEndRewardTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<RewardNeedleProvider>(
        "RewardNeedleProvider", [](const Fields& f, RewardNeedleProvider& p) {
            // Without this key the dial has no sectors, and ReadNeedle matches no angle.
            if (f.Has("intervalModules"))
                common::ReadJson(common::Json(f.json()["intervalModules"]), p.value.intervalModules,
                                 common::JsonPath(f.context() + ".intervalModules"));
            p.value.minAngle = f.Float("minAngle", p.value.minAngle);
            p.value.maxAngle = f.Float("maxAngle", p.value.maxAngle);
        });
    Ravi::Ecs::RegisterProvider<RewardMultiplyNumbersProvider>(
        "RewardMultiplyNumbersProvider", [](const Fields& f, RewardMultiplyNumbersProvider& p) {
            auto* labels = &p.value.multiplyNumbers;
            // The callback keeps a pointer into the provider, which must still be in place when
            // the reference is resolved. Clearing first keeps a repeated call from appending the
            // labels twice, which would shift them against the sectors' index values.
            f.Ref("multiplyNumbers", [labels](engine::GameObject* o) {
                labels->clear();
                if (!o) return;
                for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                    labels->emplace_back(o->transform().GetChild(i));
            });
            common::RefComponent(f, "multipliedRewardText", p.value.multipliedRewardText);
            common::RefComponent(f, "rewardedButton", p.value.rewardedButton);
            common::RefComponent(f, "continueButtonButton", p.value.continueButtonButton);
        });
    Ravi::Ecs::RegisterProvider<WaitingCoinParticleSpawnPoint>("WaitingCoinParticleSpawnPoint");
}

} // namespace ui

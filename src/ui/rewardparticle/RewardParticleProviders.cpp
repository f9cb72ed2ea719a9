/*
 * Registers the two reward particle providers under their scene-file names, each with a reader
 * that copies JSON fields into the component the provider holds. Registration has to come before a
 * scene or template that uses these names is loaded.
 */
#include "ui/rewardparticle/RewardParticleProviders.h"

#include "common/templates/ProviderFields.h"

#include <functional>

namespace Reward {

void RegisterRewardParticleTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<RewardParticleProvider>(
        "RewardParticleProvider", [](const Fields& f, RewardParticleProvider& p) {
            common::ReadEnumField(f, "itemType", p.value.type);
            common::RefComponent(f, "particleEmitter", p.value.particleEmitter);
            // A reference that resolves to no object leaves the transform null, which the spawn
            // system checks before placing the image.
            f.Ref("imageTransform",
                  [&p](engine::GameObject* o) { p.value.imageTransform = o ? o->rectTransform() : nullptr; });
        });
    Ravi::Ecs::RegisterProvider<RewardParticleReceiverProvider>(
        "RewardParticleReceiverProvider", [](const Fields& f, RewardParticleReceiverProvider& p) {
            auto& r = p.value;
            common::ReadEnumField(f, "itemType", r.type);
            // The current value is passed as the fallback, so a field left out of the file keeps
            // the component's default.
            r.animateText = f.Bool("animateText", r.animateText);
            common::RefComponent(f, "text", r.text);
            r.playPerReceiveAnimation = f.Bool("playPerReceiveAnimation", r.playPerReceiveAnimation);
            r.perReceiveStateName = f.String("perReceiveStateName", r.perReceiveStateName);
            // Must follow the reading of the name it hashes. std::hash may give other values in
            // another run or build, so the id must not be stored.
            if (r.playPerReceiveAnimation)
                r.receiveStateId = static_cast<int>(std::hash<std::string>{}(r.perReceiveStateName));
            common::RefComponent(f, "animator", r.animator);
            r.playPerReceiveParticle = f.Bool("playPerReceiveParticle", r.playPerReceiveParticle);
            common::ReadTemplateField(f, "perReceiveParticle", r.perReceiveParticle);
            r.playLastReceivedParticle = f.Bool("playLastReceivedParticle", r.playLastReceivedParticle);
            common::ReadTemplateField(f, "lastReceiveParticle", r.lastReceiveParticle);
        });
}

} // namespace Reward

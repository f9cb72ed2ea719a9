#pragma once
#include "board/hammer/HammerComponents.h"
#include "board/look/BoardLook.h"
#include "board/pieces/PieceComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "common/input/InputData.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

#include <vector>

namespace engine {
class Collider2D;
} // namespace engine

// The hammer: the strike of an armed hammer, the crack and shatter of the struck panel, its
// shards, and hammer mode in the HUD.
namespace board {

// The pointer going down on the board while the hammer is armed is a strike there; a press over
// the interface is not (the hammer stays armed).
class HammerHitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<HammerReadyComponent> ready{this};

    void OnUpdate(float deltaTime) override;
};

// A strike breaks the panel of the highest layer within hammerRadius of it (a panel already
// breaking is passed over) and uses one hammer; the struck panel cracks for panelCrackDuration,
// shatters panelShatterDelay later and is removed.
class PanelBreakSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr std::size_t kHitBufferSize = 32;
    static constexpr float kFullBreak = 20;

    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<HammerHitComponent> hits{this};
    Ravi::Ecs::Query<PanelComponent, PanelBreakSequenceComponent, ColorTargetComponent,
                     Ravi::Ecs::ViewRef<engine::Transform>>
        breaking{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Strike(engine::Vec3 at);
    std::vector<engine::Collider2D*> hits_;
};

// Bursts the shards of each shattered panel in its colour.
class PanelShatterParticleSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<PanelShatterParticleComponent> requests{this};

    void OnUpdate(float deltaTime) override;

private:
    bool templateLogged_ = false;
};

// Shows hammer mode while a hammer is armed and leaves it on HammerResetEvent; its cancel button
// disarms the hammer, which costs nothing.
class PanelBreakUiActionSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<HammerReadyComponent> ready{this};
    Ravi::Ecs::Query<PanelBreakUiComponent> newUis{this};
    Ravi::Ecs::Query<PanelBreakUiComponent> off{this};
    Ravi::Ecs::Query<PanelBreakUiComponent, HammerOnComponent> on{this};
    Ravi::Ecs::Query<PowerUpButtonComponent> buttons{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    // Disarms every armed hammer and leaves hammer mode.
    void Cancel();
};

} // namespace board

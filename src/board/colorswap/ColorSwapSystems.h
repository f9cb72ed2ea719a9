#pragma once
#include "board/bomb/BombComponents.h"
#include "board/colorswap/ColorSwapComponents.h"
#include "board/look/BoardLook.h"
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/rope/RopeComponents.h"
#include "board/tap/TapComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

// The colour-swap systems, between the slot search and the blockers' cover requests: the cut of
// a tapped pair, the swap after each move, the redraw and punch of the swapped screws, the
// link's colours, the carrier's flight and the link's colour switch.
namespace board {

using SwapTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// A tapped screw of a pair ends the pairing: the carrier takes the cut end of the link over to
// the other screw.
class ColorSwapActorClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SelectedComponent, ColorSwapActorComponent, LayerTargetComponent,
                     SwapTransform>
        tapped{this};

    void OnUpdate(float deltaTime) override;
};

// Each move makes one swap due; it happens Setting.colorSwapSettings.swapDelay later, or at once
// when the next move comes first. The link's colour switch starts in the frame after the move.
class ColorSwapSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ColorSwappedComponent> swapped{this};
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, ColorSwapActorComponent, ColorSwapMasterComponent, ColorTargetComponent,
                     ShapeComponent>
        masters{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    bool swapWaiting = false;
    bool switchTriggered = false;
    float swapDelayTimer = 0;

private:
    void Swap();
};

// A swapped screw is drawn again: its parts lose their done marks, so the look systems give
// them the new colour, head shape and order.
class ScrewColorRefreshSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, RefreshColorComponent> refreshing{this};

    void OnUpdate(float deltaTime) override;
};

// A swapped screw punches.
class ColorSwapPunchSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, SwapPunchComponent, LayerTargetComponent, SwapTransform> punching{this};

    void OnUpdate(float deltaTime) override;
};

// A new link takes its two screws' colours, and its carrier is made ready; once per link.
class ColorSwapRopeSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<RopeComponent, ColorSwapRopeComponent, SwapTransform> links{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Flies each launched carrier to its screw; there the link and the carrier go, with the
// rope-break sound.
class SwapCarrierMoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<SwapRopeCarrierComponent, SwapTransform> carriers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Fades a link between its two colour arrangements while its screws are about to swap.
class SwapRopeColorSwitchSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<RopeComponent, SwitchColorsTriggerComponent> triggered{this};
    Ravi::Ecs::Query<RopeComponent, SwitchColorsTriggerComponent, SwitchColorsComponent> restarted{this};
    Ravi::Ecs::Query<RopeComponent, SwitchColorsComponent> starting{this};
    Ravi::Ecs::Query<RopeComponent, SwitchColorsComponent, BlockCached> running{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace board

#pragma once
#include "board/pieces/BoardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

// The hammer power-up: armed by a press of its button, it breaks the top panel under the next
// press on the board.
namespace board {

// The hammer is armed: the next board tap is a hammer blow.
struct HammerReadyComponent {};

// One strike to resolve, at a world point.
struct HammerHitComponent {
    engine::Vec3 position;
};

// Leave hammer mode.
struct HammerResetEvent : Ravi::Ecs::IEvent {};

// What a panel's crack drawing reads: how far the crack has grown (0 none, 20 the whole plate)
// and where it started, in the panel's local space (w unused).
struct PanelBreakBlock {
    float breakScale = 0;
    engine::Vec3 breakPosition;
    float breakPositionW = 0;
};

// The panel is cracking: time counts from the strike, position is the strike in the struck
// panel's local space.
struct PanelBreakSequenceComponent {
    engine::Handle<engine::SpriteRenderer> renderer; // the panel's body
    PanelBreakBlock propertyBlock;
    engine::Vec3 position;
    float scale = 0;
    float time = 0;
};

// Burst the shatter particles: where, turned by rotation degrees, in the panel colour of color.
struct PanelShatterParticleComponent {
    engine::Vec3 position;
    float rotation = 0;
    ColorType color = ColorType::Green;
};

// The hammer mode of the HUD: openState names the animator bool that shows it; the cancel button
// disarms the hammer at no cost.
struct PanelBreakUiComponent {
    engine::Handle<engine::Button> hammerButton;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::Animator> buttonAnimator;
    std::string openState = "open";
};

// Hammer mode is shown.
struct HammerOnComponent {};

// The hammer-mode display's cancel button has been wired.
struct PanelBreakUiInitComponent {};

class PanelBreakUiProvider final : public Ravi::Ecs::Provider<PanelBreakUiComponent> {
public:
    using Provider::Provider;
};

} // namespace board

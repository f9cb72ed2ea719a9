/*
 * Takes a hammer from armed to a removed panel by passing short-lived components between systems.
 * A press becomes a HammerHitComponent, and a strike that finds a panel puts a break sequence on
 * it. That sequence grows the crack each frame and ends by posting requests for shards, a haptic
 * and the panel's removal. The interface system follows along by watching HammerReadyComponent and
 * HammerResetEvent.
 */
#include "board/hammer/HammerSystems.h"

#include "board/boxes/BoxRequests.h"
#include "board/hammer/HammerLook.h"
#include "board/pieces/BoardProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace board {

// ---- HammerHitSystem ----

void HammerHitSystem::OnUpdate(float) {
    if (!inputData || !inputData->mouseButtonDown || ready.IsEmpty()) return;
    if (inputData->IsOnUI()) return; // a press on a button (the cancel button among them) is no strike
    ecs::World& w = *world();
    const engine::Vec3 at = inputData->GetWorldPositionZ(0);
    // The hammer is disarmed before anyone knows whether the strike lands. A miss therefore ends
    // hammer mode too, though it posts no PowerUpUsedComponent.
    ready.ForEach([&](ecs::Entity e, HammerReadyComponent&) {
        w.GetPool<HammerHitComponent>().Set(w.CreateEntity(), {at});
        Ravi::Ecs::SendEvent(w, HammerResetEvent{});
        w.GetPool<HammerReadyComponent>().Remove(e);
    });
}

// ---- PanelBreakSystem ----

void PanelBreakSystem::OnAwake() {
    hits_.reserve(kHitBufferSize);
}

// Picks one panel from the colliders around the point and starts its break sequence. Sound and use
// of the hammer are posted only after a panel is found.
void PanelBreakSystem::Strike(engine::Vec3 at) {
    ecs::World& w = *world();
    const float radius = setting ? setting->hammerRadius : Setting{}.hammerRadius;
    engine::Physics2D::OverlapCircle(at.xy(), radius, engine::kAllLayers, hits_, kHitBufferSize);
    auto& sequences = w.GetPool<PanelBreakSequenceComponent>();
    PanelProvider* candidate = nullptr;
    engine::Vec2 local{};
    int best = 0;
    for (engine::Collider2D* hit : hits_) {
        engine::GameObject& o = hit->gameObject();
        auto* panel = o.GetComponent<PanelProvider>();
        // Colliders without a panel, dead entities and panels already cracking are passed over, so
        // the strike can reach a panel on a lower layer.
        if (!panel || !w.IsAlive(panel->entity()) || sequences.Has(panel->entity())) continue;
        // Equal layers pass this test, so the later collider wins: with layers 3, 5, 5, 4 the
        // second 5 is struck.
        if (o.layer() < best) continue;
        best = o.layer();
        candidate = panel;
        // Kept in the panel's own space, so the crack stays in place on a panel that moves or
        // turns while breaking.
        local = o.transform().InverseTransformPoint(at.xy());
    }
    if (!candidate) return; // a miss: nothing is used
    const PanelComponent& value = candidate->Get();
    engine::SpriteRenderer* body = value.bodyRenderer.Get();
    PanelBreakSequenceComponent sequence;
    sequence.renderer = body;
    if (body) sequence.propertyBlock = CrackOf(*body, value.shape).block();
    sequence.position = {local.x, local.y, 0};
    sequences.Set(candidate->entity(), sequence);
    w.GetPool<PowerUpUsedComponent>().Set(w.CreateEntity(), {Ravi::ItemType::Hammer});
    common::RequestAudio(w, common::AudioType::PanelBreak);
}

void PanelBreakSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    hits.ForEach([&](ecs::Entity e, HammerHitComponent& hit) {
        Strike(hit.position);
        w.GetPool<HammerHitComponent>().Remove(e);
    });
    if (breaking.IsEmpty()) return;
    const Setting& s = setting ? *setting : Setting::Defaults();
    breaking.ForEach([&](ecs::Entity e, PanelComponent& panel, PanelBreakSequenceComponent& sequence,
                         ColorTargetComponent& color, Ravi::Ecs::ViewRef<engine::Transform>& view) {
        sequence.time += deltaTime;
        // A duration of zero or less holds u at 0 instead of dividing by it. With a duration of
        // 0.5, a time of 0.2 and no curve keys, u is 0.4 and breakScale becomes 8.
        const float u =
            s.panelCrackDuration > 0 ? std::clamp(sequence.time / s.panelCrackDuration, 0.f, 1.f) : 0.f;
        const float curve = s.panelCrackCurve.keys().empty() ? u : s.panelCrackCurve.Evaluate(u);
        sequence.propertyBlock.breakScale = kFullBreak * std::clamp(curve, 0.f, 1.f);
        sequence.propertyBlock.breakPosition = sequence.position;
        sequence.propertyBlock.breakPositionW = 0;
        if (engine::SpriteRenderer* body = sequence.renderer.Get())
            CrackOf(*body, panel.shape).SetBlock(sequence.propertyBlock);
        // u stays at 1 after the crack duration, so the crack is held at the curve's end value
        // through the delay. With 0.5 and 0.1 the panel shatters on the first frame past 0.6.
        if (sequence.time <= s.panelCrackDuration + s.panelShatterDelay) return;
        engine::Transform* t = view.Get();
        // Converted only now, so the shards burst from where the strike point has moved to.
        // Without a transform the local point is used as it is.
        const engine::Vec2 at = t ? t->TransformPoint(sequence.position.xy()) : sequence.position.xy();
        w.GetPool<PanelShatterParticleComponent>().Set(
            w.CreateEntity(), {{at.x, at.y, 0}, t ? t->rotation() : 0.f, color.colorType});
        w.GetPool<Game::ManagerSystem::HapticComponent>().Set(
            w.CreateEntity(), Game::ManagerSystem::HapticComponent{common::HapticPreset::HeavyImpact, 0});
        // Ends the sequence, so the requests above are posted once. sequence refers to the
        // component being removed and must not be read after this.
        w.GetPool<PanelBreakSequenceComponent>().Remove(e);
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0});
    });
}

// ---- PanelShatterParticleSystem ----

void PanelShatterParticleSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, PanelShatterParticleComponent& request) {
        // Copied because the component is removed next. Removing it before the checks below means
        // a request is tried once, even when no shards can be made.
        const PanelShatterParticleComponent r = request;
        w.GetPool<PanelShatterParticleComponent>().Remove(e);
        const auto prefab = prefabHolder ? prefabHolder->panelShatterParticle : nullptr;
        if (!prefab) {
            if (!templateLogged_)
                engine::Log::Error("PanelShatterParticleSystem: no panelShatterParticle template; no shards");
            templateLogged_ = true;
            return;
        }
        engine::GameObject* o = prefab->Instantiate();
        if (!o) return;
        // Placed before Play, which seeds its pattern from the position.
        o->transform().SetPosition(r.position);
        o->transform().SetRotation(r.rotation);
        const engine::Color c =
            colorSetting ? colorSetting->Get(r.color, ColorReceiverType::Panel) : engine::Color{1, 1, 1, 1};
        if (auto* burst = o->GetComponent<PanelShatterBurst>())
            burst->Play(c);
        else
            engine::Log::Error("PanelShatterParticleSystem: " + prefab->source() +
                               " has no PanelShatterBurst");
    });
}

// ---- PanelBreakUiActionSystem ----

void PanelBreakUiActionSystem::OnAwake() {
    // These filters make newUis match a display until its button is wired, and off match it only
    // while hammer mode is hidden.
    newUis.Without<PanelBreakUiInitComponent>();
    off.Without<HammerOnComponent>();
}

// Does nothing when no hammer is armed, so a stray click sends no reset event.
void PanelBreakUiActionSystem::Cancel() {
    ecs::World& w = *world();
    if (ready.IsEmpty()) return;
    ready.ForEach([&](ecs::Entity e, HammerReadyComponent&) { w.GetPool<HammerReadyComponent>().Remove(e); });
    Ravi::Ecs::SendEvent(w, HammerResetEvent{});
}

void PanelBreakUiActionSystem::OnUpdate(float) {
    ecs::World& w = *world();
    newUis.ForEach([&](ecs::Entity e, PanelBreakUiComponent& ui) {
        // Marks the display as wired, so it does not get a second listener on a later update.
        w.GetPool<PanelBreakUiInitComponent>().Add(e);
        if (engine::Button* cancel = ui.cancelButton.Get()) {
            ecs::World* live = &w;
            // The button may be clicked after the world has ended. The captured pointer is checked
            // first, and this is touched only if the world is still live.
            cancel->onClick.AddListener([this, live] {
                if (ecs::World::IsLive(live)) Cancel();
            });
        }
    });
    if (!ready.IsEmpty()) {
        off.ForEach([&](ecs::Entity e, PanelBreakUiComponent& ui) {
            if (engine::Animator* a = ui.buttonAnimator.Get()) a->SetBool(ui.openState, true);
            w.GetPool<HammerOnComponent>().Add(e);
        });
        // Runs on every update while a hammer is armed, whereas the animator bool above is set
        // once per showing.
        buttons.ForEach([](ecs::Entity, PowerUpButtonComponent& button) {
            if (engine::Animator* a = button.animator.Get()) a->SetEnabled(false);
        });
    }
    // Comes after the showing step, so a reset seen in the same update has the last word.
    if (Ravi::Ecs::HasEvent<HammerResetEvent>(w))
        on.ForEach([&](ecs::Entity e, PanelBreakUiComponent& ui, HammerOnComponent&) {
            if (engine::Animator* a = ui.buttonAnimator.Get()) a->SetBool(ui.openState, false);
            w.GetPool<HammerOnComponent>().Remove(e);
        });
}

} // namespace board

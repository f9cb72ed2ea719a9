#include "board/boxes/BoxLook.h"

#include "board/boxes/BoxComponents.h"
#include "board/levelfile/LevelBuilder.h"
#include "board/pieces/BoardProviders.h"
#include "common/scene/LayerData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

namespace {

constexpr float kDotRadius = 0.12f;
constexpr float kDotTravel = 1.6f;
// A closed lid hides the screws in its box, which sort by their board layer: it goes over the
// top layer's pieces, and the burst over it.
constexpr int kClosedLidOrder = common::LayerData::GetOrder(19) + 1000;
constexpr int kBurstOrder = kClosedLidOrder + 1;

// Builds under a switched-off stand-in parent, lets fill set the authored values, then moves
// the result under parent: its providers become active only once everything is set.
template <class Build, class Fill>
engine::GameObject* Staged(engine::Transform& parent, Build build, Fill fill) {
    engine::GameObject* staging = engine::GameObject::Create("Staging", &parent);
    if (!staging) return nullptr;
    staging->SetActive(false);
    engine::GameObject* made = build(staging->transform());
    fill(*made);
    made->SetParent(&parent.gameObject(), false);
    engine::GameObject::Destroy(staging);
    return made;
}

} // namespace

void BoxLidAnimator::OnEnable() {
    time_ = 0;
    closed_ = false;
    if (lid) {
        lid->SetEnabled(true);
        lid->sortingOrder = kClosedLidOrder;
    }
    Apply(0);
}

void BoxLidAnimator::Update() {
    if (closed_) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(time_ / kDuration, 0.f, 1.f);
    Apply(t);
    if (t < 1) return;
    closed_ = true;
    if (burst) burst->Play();
}

// The lid grows down from the box's top edge until it covers the box.
void BoxLidAnimator::Apply(float t) {
    if (!lid) return;
    const float e = 1 - (1 - t) * (1 - t);
    const float height = lid->size.y;
    engine::Transform& tr = lid->transform();
    tr.SetLocalScale({1, std::max(e, 0.001f), 1});
    tr.SetLocalPosition({0, height / 2 * (1 - e), 0});
}

// The dots are made with the box, switched off, and only switched on for the burst: a box closes
// in the middle of play, where making objects would cost their allocations.
void BoxBurst::Awake() {
    if (dots_) return;
    dots_ = engine::GameObject::Create("Burst", &transform());
    if (!dots_) return;
    dots_->SetActive(false);
    for (int i = 0; i < kDots; ++i) {
        engine::GameObject* dot = engine::GameObject::Create("Dot", &dots_->transform());
        auto& r = dot->AddComponent<engine::SpriteRenderer>();
        r.shape = engine::SpriteShape::Circle;
        r.size = {2 * kDotRadius, 2 * kDotRadius};
        r.sortingOrder = kBurstOrder;
    }
}

void BoxBurst::Play() {
    Awake();
    if (!dots_) return;
    for (std::size_t i = 0; i < dots_->childCount(); ++i) {
        engine::GameObject* dot = dots_->child(i);
        dot->transform().SetLocalPosition({0, 0, 0});
        if (auto* r = dot->GetComponent<engine::SpriteRenderer>()) r->color = startColor;
    }
    dots_->SetActive(true);
    time_ = 0;
    playing_ = true;
}

void BoxBurst::Update() {
    if (!playing_ || !dots_) return;
    time_ += engine::Time::deltaTime();
    const float t = std::clamp(time_ / kDuration, 0.f, 1.f);
    for (std::size_t i = 0; i < dots_->childCount(); ++i) {
        engine::GameObject* dot = dots_->child(i);
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDots;
        const float d = kDotTravel * (1 - (1 - t) * (1 - t));
        dot->transform().SetLocalPosition({d * std::cos(a), d * std::sin(a), 0});
        if (auto* r = dot->GetComponent<engine::SpriteRenderer>()) r->color.a = startColor.a * (1 - t);
    }
    if (t < 1) return;
    playing_ = false;
    dots_->SetActive(false);
}

engine::GameObject* InstantiateColorSlotModule(engine::Transform& parent,
                                               const ColorSlotModuleComponent& value) {
    return Staged(
        parent, [](engine::Transform& p) { return BuildColorSlotModule(p); },
        [&](engine::GameObject& box) {
            auto* module = box.GetComponent<ColorSlotModuleProvider>();
            const auto built = module->value;
            module->value = value;
            module->value.slotParent = built.slotParent;
            module->value.panelRenderer = built.panelRenderer;
            module->value.coverRenderer = built.coverRenderer;

            auto& burst = box.AddComponent<BoxBurst>();
            auto& lid = box.AddComponent<BoxLidAnimator>();
            lid.lid = built.coverRenderer.Get();
            lid.burst = &burst;
            lid.SetEnabled(false);
            module->value.animator = &lid;
            module->value.particleSystem = &burst;
        });
}

engine::GameObject* InstantiateColorSlot(engine::Transform& parent, const ColorSlotComponent& value) {
    return Staged(
        parent, [](engine::Transform& p) { return BuildColorSlot(p); },
        [&](engine::GameObject& slot) { slot.GetComponent<ColorSlotProvider>()->value = value; });
}

engine::GameObject* InstantiateBonusSlot(engine::Transform& parent, engine::Vec3 worldPosition) {
    return Staged(
        parent, [](engine::Transform& p) { return BuildGenericSlot(p, kBonusSlotOrder); },
        [&](engine::GameObject& slot) {
            slot.AddComponent<BonusSlotProvider>();
            slot.transform().SetPosition(worldPosition);
            slot.transform().SetRotation(0);
        });
}

} // namespace board

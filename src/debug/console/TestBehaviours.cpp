/*
 * Small triggers and probes for trying popups, rewards, animations and timing in a running scene.
 * The popup, reward and particle triggers look up the current world through SceneWorld and do
 * nothing without one; the popup and reward ones then leave a request for other systems to handle.
 * The remaining behaviours work on their own object or on components referenced from the scene.
 * RegisterTestBehaviourTypes ties scene-file names to the behaviours that can be placed by data.
 */
#include "debug/console/TestBehaviours.h"

#include "board/motion/MotionComponents.h"
#include "board/rope/RopeComponents.h"
#include "common/popup/PopupUtility.h"
#include "common/rewards/RewardParticles.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"
#include "services/publisher/Publisher.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <algorithm>
#include <cmath>

namespace debugtools {
namespace {

// The running scene's world: these behaviours are placed in scenes whose installer made it.
ecs::World* SceneWorld() {
    // A disposed world counts as none, so callers need only a null check.
    ecs::World* w = ecs::World::Default();
    return w && !w->disposed() ? w : nullptr;
}

// Depth first, with an object's own providers before those of its children; out is appended to, so
// the caller clears it.
void CollectScrews(engine::GameObject& o, std::vector<board::ScrewProvider*>& out) {
    o.ForEachComponent<board::ScrewProvider>([&out](board::ScrewProvider& p) { out.push_back(&p); });
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectScrews(*o.child(i), out);
}

} // namespace

void TestScript::Update() {
    if (asked_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < kDelay) return;
    // Set before the call, so an instance asks once at most, whatever the reply; the reply itself
    // is ignored.
    asked_ = true;
    Walrus::IsOfferEligibleToShow(
        Walrus::OfferMetaData::Builder().Trigger("app_opened").TotalIAPLTV(100).Build(),
        [](const Walrus::OfferData&) {});
}

void ParticleTest::Test(Ravi::ItemType itemType) {
    ecs::World* w = SceneWorld();
    if (!w) return;
    Ravi::GameExtensions::CreateRewardParticle(*w, 1, 3, transform().position(), itemType,
                                               Reward::ParticleType::DynamicReward);
}

void ProgressBarTest::Start() {
    // A view referenced by the scene wins; the object's own component is only the fallback.
    if (!barSkeletalView) barSkeletalView = gameObject().GetComponent<engine::SkeletonGraphic>();
}

void ProgressBarTest::ChangeProgressBar() {
    if (engine::SkeletonGraphic* bar = barSkeletalView.Get(); bar && bar->skeletonData()) {
        const engine::SkeletonAnimation* anim = bar->skeletonData()->FindAnimation(barAnimRef);
        // The rate is a fraction of the animation's length: 0.25 of a duration of 2 poses the bar
        // at 0.5.
        if (anim)
            bar->PoseAt(barAnimRef, anim->duration * rate);
        else
            engine::Log::Warning("ProgressBarTest: the bar has no animation '" + barAnimRef + "'");
    }
    // Outside the skeleton branch, so the image fills even when there is no bar or its animation
    // is not found.
    if (engine::Image* image = barTestImage.Get()) image->fillAmount = rate;
}

void VideoMeterPopUpAnimTest::OnUpdate(float) {
    if (!_inputData || !_inputData->mouseButtonDown) return;
    // The query needs both components, so popups without the created tag are left open.
    _videoMeterPopUpQuery.ForEach([](ecs::Entity, Ravi::Ecs::PopupAnimationComponent& popup,
                                     GameEvents::VideoMeter::VideoMeterCreatedTag&) {
        if (engine::Animator* a = popup.animator.Get()) a->SetTrigger("Hide");
    });
}

void RewardPopupTest::Button() {
    // A new entity for each press keeps requests separate; setting the component on a shared
    // entity would replace the earlier request.
    if (ecs::World* w = SceneWorld())
        w->GetPool<ui::RewardPopupRequestComponent>().Set(w->CreateEntity(), {rewardDataList});
}

void RewardPopupTest::ButtonChest(const Reward::ChestSO* chest) {
    if (ecs::World* w = SceneWorld())
        w->GetPool<ui::RewardPopupRequestWithChestComponent>().Set(w->CreateEntity(),
                                                                   {chest, rewardDataList});
}

void RewardPopupTest::ButtonCity(const std::string& city) {
    ecs::World* w = SceneWorld();
    if (!w) return;
    // One press makes three requests with the same content, each on its own entity.
    for (int i = 0; i < 3; ++i)
        w->GetPool<ui::RewardPopupRequestCityCompletedComponent>().Set(w->CreateEntity(),
                                                                       {rewardDataList, city});
}

namespace {

// Shared by the PopupTest buttons. No world ends it silently, while a missing template is logged,
// since that comes from the button's own setup.
void Request(const std::shared_ptr<const engine::Template>& popup, Ravi::Ecs::PopupRequestType kind,
             int priority) {
    ecs::World* w = SceneWorld();
    if (!w) return;
    if (!popup) {
        engine::Log::Warning("PopupTest: no popup template for this button");
        return;
    }
    Ravi::Ecs::PopupUtility::CreatePopupRequestEntity(*w, popup, kind, priority);
}

} // namespace

void PopupTest::Blue() {
    Request(blue, Ravi::Ecs::PopupRequestType::TempOpen, 0);
}
void PopupTest::Red() {
    Request(red, Ravi::Ecs::PopupRequestType::Open, 0);
}
void PopupTest::Green() {
    Request(green, Ravi::Ecs::PopupRequestType::Open, 0);
}
void PopupTest::GreenImmediate() {
    Request(green, Ravi::Ecs::PopupRequestType::ImmediateOpen, 0);
}
void PopupTest::RedImmediate() {
    // The one button here that passes a priority other than 0.
    Request(red, Ravi::Ecs::PopupRequestType::ImmediateOpen, -1);
}

void PopupTest::Close() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Hide");
    // A negative closeIn_ means no close is pending. Pressing again while one is pending repeats
    // the trigger but does not restart the countdown.
    if (closeIn_ < 0) closeIn_ = kCloseDelay;
}

void PopupTest::Update() {
    if (closeIn_ < 0) return;
    closeIn_ -= engine::Time::deltaTime();
    // The object outlives the "Hide" trigger by kCloseDelay, which leaves the animation that long
    // to play.
    if (closeIn_ <= 0) engine::GameObject::Destroy(&gameObject());
}

void LevelSaveHelper::Start() {
    // The screws are gathered once, from every root of this object's scene; Update then works from
    // that fixed list.
    if (_init) return;
    _init = true;
    _playedScrewIdList.clear();
    _allScrewProviders.clear();
    if (const engine::Scene* scene = gameObject().scene())
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            CollectScrews(*scene->root(i), _allScrewProviders);
}

void LevelSaveHelper::Update() {
    if (_playing) return;
    for (board::ScrewProvider* screw : _allScrewProviders) {
        ecs::World* w = screw->world();
        const ecs::Entity e = screw->entity();
        // The entity has to be known alive before its components are looked up, so this order of
        // tests matters.
        if (!w || !w->IsAlive(e) || !w->GetPool<board::ScrewMoveComponent>().Has(e)) continue;
        // A screw being pulled ends the pass for this frame, including the screws after it in the
        // list; ids already added stay.
        if (w->GetPool<board::ConnectablePullingComponent>().Has(e)) return;
        const int id = static_cast<int>(e.index);
        // Ids are kept in the order the moves were first seen. A move lasting several frames is
        // met again on each of them, and this search keeps it to one entry.
        if (std::find(_playedScrewIdList.begin(), _playedScrewIdList.end(), id) == _playedScrewIdList.end())
            _playedScrewIdList.push_back(id);
    }
}

void FPSDisplay::Step(float frameSeconds) {
    // Moves a tenth of the way to the new frame time, so one slow frame barely shows: from 0.02, a
    // frame of 0.04 gives 0.022, and the reading drops from 50 to 45 rather than to 25.
    _deltaTime += (frameSeconds - _deltaTime) * 0.1f;
    // Guards the division while no time has been measured yet; the label then shows 0.
    const float fps = _deltaTime > 0 ? 1.f / _deltaTime : 0.f;
    _text = "(" + std::to_string(static_cast<long>(std::lround(fps))) + " fps)";
    if (engine::Text* t = label_.Get()) t->text = _text;
}

void FPSDisplay::Start() {
    // The label is this object's own text, placed at the rectangle from the top-left corner.
    engine::Text* t = gameObject().GetComponent<engine::Text>();
    if (!t) t = &gameObject().AddComponent<engine::Text>();
    t->fontSize = _fontSize;
    t->color = _textColor;
    t->alignment = engine::TextAlign::Left;
    // Keeps the label from catching taps meant for what lies under it.
    t->raycastTarget = false;
    if (engine::RectTransform* r = gameObject().rectTransform()) {
        // Anchors and pivot sit at the parent's top-left corner, where y grows upwards, so the
        // rectangle's y is negated: a y of 10 puts the label 10 below the top edge.
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {_textRect.x, -_textRect.y};
        r->sizeDelta = {_textRect.w, _textRect.h};
    }
    // Step writes through this handle, so until Start has run it updates only _text.
    label_ = t;
}

void FPSDisplay::Update() {
    Step(engine::Time::deltaTime());
}

void RegisterTestBehaviourTypes() {
    using engine::Fields;
    using engine::GameObject;
    engine::TypeRegistry::Register(
        "TestScript", [](GameObject& o, const Fields& f) { engine::AddComponentFrom<TestScript>(o, f); });
    engine::TypeRegistry::Register(
        "ParticleTest", [](GameObject& o, const Fields& f) { engine::AddComponentFrom<ParticleTest>(o, f); });
    engine::TypeRegistry::Register("ProgressBarTest", [](GameObject& o, const Fields& f) {
        auto& b = engine::AddComponentFrom<ProgressBarTest>(o, f);
        // Clamped because the rate scales the animation's duration and is also the image's fill:
        // 1.5 in the scene file becomes 1, the end of the animation and a full image.
        b.rate = std::clamp(f.Float("rate", 0), 0.f, 1.f);
        b.barAnimRef = f.String("barAnimRef");
        common::RefComponent(f, "barSkeletalView", b.barSkeletalView);
        common::RefComponent(f, "barTestImage", b.barTestImage);
    });
    engine::TypeRegistry::Register("PopupTest", [](GameObject& o, const Fields& f) {
        auto& p = engine::AddComponentFrom<PopupTest>(o, f);
        common::RefComponent(f, "animator", p.animator);
        common::ReadTemplateField(f, "green", p.green);
        common::ReadTemplateField(f, "blue", p.blue);
        common::ReadTemplateField(f, "red", p.red);
    });
    engine::TypeRegistry::Register("LevelSaveHelper", [](GameObject& o, const Fields& f) {
        engine::AddComponentFrom<LevelSaveHelper>(o, f).timeScale = f.Float("timeScale", 3);
    });
    engine::TypeRegistry::Register("FPSDisplay", [](GameObject& o, const Fields& f) {
        auto& d = engine::AddComponentFrom<FPSDisplay>(o, f);
        d._fontSize = f.Float("fontSize", d._fontSize);
        d._textColor = f.Color("textColor", d._textColor);
    });
}

} // namespace debugtools

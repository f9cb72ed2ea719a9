/*
 * Connects the race's scene objects to the entity world and carries out the visual changes that
 * game code asks of them. RegisterBalloonRaceProviderTypes fills the references and settings from
 * scene fields, and the Start methods read them to attach button listeners, so the fields have to
 * be filled before Start runs. Clicks and freshly started views are passed on as tags on the
 * provider's entity, as an event or as a new entity, and systems react to those. The setters only
 * touch what their handles still resolve to, so a missing reference skips that part of the look.
 */
#include "events/balloonrace/BalloonRaceProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "engine/Screen.h"
#include "engine/tween/Tweens.h"
#include "events/framework/StartPopUpKit.h"

#include <algorithm>
#include <cmath>

namespace GameEvents::BalloonRace {

namespace {

// The tag lands on the provider's own entity, so a system can query it together with the
// provider's component, as BalloonRaceFailContentSystem does. Without a world, or with a dead
// entity, nothing is tagged.
template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// The tap leaves as an event rather than as a tag on the icon's entity, and is dropped when the
// provider has no world.
void BalloonRaceIconProvider::ClickHandler() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, BalloonRaceIconClickEvent{});
}

// The two parents are switched in opposite directions, so the looks never show together. Each
// reference is checked by itself: an icon without a button still changes its look.
void BalloonRaceIconProvider::SetLocked(bool locked) {
    const BalloonRaceIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !locked;
    SetActive(icon.lockedParent.Get(), locked);
    SetActive(icon.unlockedParent.Get(), !locked);
}

void BalloonRaceIconProvider::Start() {
    // The listener holds a handle instead of this and resolves it at click time, so a click
    // arriving after the provider is gone does nothing. The other Start methods with buttons
    // follow the same pattern.
    engine::Handle<BalloonRaceIconProvider> self(this);
    if (engine::Button* b = Get().iconButton.Get())
        b->onClick.AddListener([self] {
            if (BalloonRaceIconProvider* p = self.Get()) p->ClickHandler();
        });
}

void BalloonRaceStartPopUpProvider::StartClickHandler() {
    TagOwnEntity<BalloonRaceStartClickComponent>(*this);
}

void BalloonRaceStartPopUpProvider::RefillClickHandler() {
    TagOwnEntity<BalloonRaceRefillClickComponent>(*this);
}

// Each button is optional and is wired separately; the listeners end up as different tags on the
// same popup entity.
void BalloonRaceStartPopUpProvider::Start() {
    engine::Handle<BalloonRaceStartPopUpProvider> self(this);
    const BalloonRaceStartPopUpComponent& popup = Get();
    if (engine::Button* b = popup.startButton.Get())
        b->onClick.AddListener([self] {
            if (BalloonRaceStartPopUpProvider* p = self.Get()) p->StartClickHandler();
        });
    if (engine::Button* b = popup.refillButton.Get())
        b->onClick.AddListener([self] {
            if (BalloonRaceStartPopUpProvider* p = self.Get()) p->RefillClickHandler();
        });
    // Set outside the button checks, so the popup is announced for initialisation even when it has
    // neither button.
    TagOwnEntity<InitBalloonRaceStartPopUpComponent>(*this);
}

// The tag asks BalloonRaceFailContentSystem to fill the card; the system removes it afterwards, so
// the card is filled once for each Start.
void BalloonRaceFailContentProvider::Start() {
    TagOwnEntity<BalloonRaceFailContentInitComponent>(*this);
}

// BalloonRaceInGameNotificationSystem places the racers' faces on a banner carrying this tag, then
// removes it.
void BalloonRaceInGameNotificationProvider::Start() {
    TagOwnEntity<BalloonRaceInGameNotificationInitComponent>(*this);
}

void BalloonRaceInGameAvatarProvider::SetAvatar(const std::string& picture) {
    if (engine::Image* image = Get().image.Get()) image->image = picture;
}

// Swaps in the picture name read from the scene's playerOutline field. There is no way back to the
// template's outline here, so call it only on the player's face.
void BalloonRaceInGameAvatarProvider::SetPlayerOutline() {
    const BalloonRaceInGameAvatarComponent& look = Get();
    if (engine::Image* outline = look.outline.Get()) outline->image = look.playerOutline;
}

// ---- the race menu ----

float RoadPadding(float screenHeight, float screenWidth) {
    // The width test comes first to avoid dividing by zero; a zero width gets the narrow padding.
    // For example, 1024 x 768 gives 1.33 and a padding of 150, while 1920 x 1080 gives 1.78 and
    // 50.
    return screenWidth > 0 && screenHeight / screenWidth < 1.7f ? 150.f : 50.f;
}

// The click is put on a new entity, not on the menu's own, so the component arrives without the
// menu's data beside it.
void BalloonRaceMenuProvider::ChestClickHandler() {
    if (ecs::World* w = world()) w->GetPool<ClickBalloonRaceBalloonComponent>().Set(w->CreateEntity(), {});
}

void BalloonRaceMenuProvider::Start() {
    if (engine::HorizontalLayoutGroup* roads = Get().layoutGroup.Get()) {
        // The padding is read, changed and written back as a whole, which keeps the top and bottom
        // values set in the scene.
        engine::RectOffset padding = roads->padding();
        padding.left = padding.right = RoadPadding(engine::Screen::height, engine::Screen::width);
        roads->SetPadding(padding);
    }
    engine::Handle<BalloonRaceMenuProvider> self(this);
    if (engine::Button* b = chestButton.Get())
        b->onClick.AddListener([self] {
            if (BalloonRaceMenuProvider* p = self.Get()) p->ChestClickHandler();
        });
    TagOwnEntity<InitBalloonRaceMenuComponent>(*this);
}

// With five points, index 7 gives the last point and index -1 the first.
engine::Vec3 BalloonRaceRoadProvider::GetPoint(int index) {
    const auto& points = Get().points;
    // This has to come before the clamp: with no points the upper bound would be -1, below the
    // lower bound, which std::clamp does not allow.
    if (points.empty()) return gameObject().transform().position();
    const engine::Transform* t =
        points[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))].Get();
    // A slot whose object is missing falls back to the road's own position, so callers always get
    // a usable point.
    return t ? t->position() : gameObject().transform().position();
}

void BalloonRaceRoadProvider::SetName(const std::string& text) {
    if (engine::Text* label = Get().nameTMP.Get()) label->text = text;
}

void BalloonRaceAvatarProvider::SetColor(bool isUser) {
    if (engine::Image* image = Get().balloonImage.Get()) image->color = isUser ? playerColor : otherColor;
}

void BalloonRaceAvatarProvider::SetAvatarImage(const std::string& picture) {
    if (engine::Image* image = Get().avatarImage.Get()) image->image = picture;
}

void BalloonRaceAvatarProvider::SetLevel(int level) {
    if (engine::Text* label = Get().levelTmp.Get()) label->text = std::to_string(level);
}

// Bags are hidden by a zero scale and stay in the list, so indexes keep their meaning. With four
// bags and k = 1, bags 0 and 1 vanish and bags 2 and 3 are shown at full size. An index outside
// the list leaves all scales as they are.
void BalloonRaceAvatarProvider::SetPacks(int k) {
    const auto& packs = Get().packs;
    if (k < 0 || k >= static_cast<int>(packs.size())) return;
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (engine::Transform* bag = packs[i].Get())
            bag->SetLocalScale(static_cast<int>(i) <= k ? engine::Vec3{0, 0, 1} : engine::Vec3{1, 1, 1});
}

// Hides bag k and animates a lookalike in its place. The copy hangs under menuParent rather than
// under the balloon, so it does not follow the balloon's movement while it falls.
void BalloonRaceAvatarProvider::PackFall(int k, engine::Transform& menuParent) {
    const auto& packs = Get().packs;
    if (k < 0 || k >= static_cast<int>(packs.size())) return;
    engine::Transform* bag = packs[static_cast<std::size_t>(k)].Get();
    if (!bag) return;
    // A copy falls, so the balloon keeps its bag for the next time it is back on the ground.
    const engine::Vec3 from = bag->position();
    // The bag is hidden even if the copy can't be created; the bag is then gone without a fall.
    bag->SetLocalScale({0, 0, 1});
    engine::GameObject* copy =
        engine::GameObject::Create("FallingBag", &menuParent, engine::TransformKind::Rect);
    if (!copy) return;
    copy->transform().SetPosition(from);
    const auto* bagRect = bag->gameObject().rectTransform();
    // The new object has neither the bag's size nor its picture, so size, image and colour are
    // carried over one by one. A bag without an image makes an invisible copy that still falls and
    // is destroyed.
    if (auto* r = copy->rectTransform(); r && bagRect) r->sizeDelta = bagRect->size();
    if (const auto* bagLook = bag->gameObject().GetComponent<engine::Image>()) {
        auto& look = copy->AddComponent<engine::Image>();
        look.image = bagLook->image;
        look.color = bagLook->color;
    }
    // The target lies one screen height below zero. The duration is the distance divided by 1000,
    // so bags fall at the same speed from any height: with a screen height of 1920 and a start at
    // y = 80, the distance is 2000 and the fall takes 2 seconds.
    const float bottom = -static_cast<float>(engine::Screen::height);
    engine::Tweens::Move(copy->transform(), {from.x, bottom, from.z}, std::fabs(bottom - from.y) / 1000.f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([h = engine::Handle<engine::GameObject>(copy)] {
            // The copy is owned by nobody else, so it is destroyed when it lands. The handle
            // covers the case that the menu took it down earlier.
            if (engine::GameObject* o = h.Get()) engine::GameObject::Destroy(o);
        })
        .SetLink(*copy);
}

// Resetting the scale first undoes the zero scale that SetPacks and PackFall leave behind. Each
// tween is linked to its own bag, so it does not outlive it.
void BalloonRaceAvatarProvider::SetLoopAnim() {
    for (const auto& handle : Get().packs)
        if (engine::Transform* bag = handle.Get()) {
            bag->SetLocalScale({1, 1, 1});
            engine::Tweens::Scale(*bag, 0.8f, 0.3f).SetEase(engine::Ease::EaseOutBack).SetLink(*bag);
        }
}

void BalloonRaceMenuFailPopUpProvider::ContinueClickHandler() {
    TagOwnEntity<BalloonRaceFailContinueClickComponent>(*this);
}

void BalloonRaceMenuFailPopUpProvider::Start() {
    engine::Handle<BalloonRaceMenuFailPopUpProvider> self(this);
    if (engine::Button* b = continueButton.Get())
        b->onClick.AddListener([self] {
            if (BalloonRaceMenuFailPopUpProvider* p = self.Get()) p->ContinueClickHandler();
        });
}

// Sends the cloud from one side of its parent to the other and back. It needs a rect on both
// itself and its parent, since the travel distance comes from their widths; without either it
// stays where it was placed.
void BalloonRaceCloud::Start() {
    engine::RectTransform* own = gameObject().rectTransform();
    const engine::GameObject* parent = gameObject().parent();
    const engine::RectTransform* area = parent ? parent->rectTransform() : nullptr;
    if (!own || !area) return;
    // Half the parent's width plus half the cloud's drawn width puts the cloud just past the edge,
    // counting from the parent's centre. The absolute value matters for a cloud mirrored by a
    // negative scale: a parent of 1000 and a cloud of 200 at scale -1.5 give 500 + 150 = 650.
    const float x =
        area->size().x / 2 + own->size().x * std::fabs(gameObject().transform().localScale().x) / 2;
    // A Left cloud heads for the left edge first. The type picks only the order of the two ends.
    const float first = cloudType == CloudType::Left ? -x : x;
    const float y = own->anchoredPosition.y;
    // The delay applies before each crossing, so the cloud also waits out of sight at the far
    // side. Loop count -1 repeats without end, and the link to the object is what stops the
    // sequence.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::AnchorPos(*own, {first, y}, duration)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::AnchorPos(*own, {-first, y}, duration)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetLink(gameObject());
}

// The strings are the keys under which scene data names these types and their fields; renaming one
// here without changing the scenes breaks the lookup.
void RegisterBalloonRaceProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<BalloonRaceIconProvider>(
        "BalloonRaceIconProvider", [](const Fields& f, BalloonRaceIconProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            common::RefComponent(f, "winCountTMP", v.winCountTMP);
            common::RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceStartPopUpProvider>(
        "BalloonRaceStartPopUpProvider", [](const Fields& f, BalloonRaceStartPopUpProvider& p) {
            Ravi::GameEventKit::RefStartPopUpFields(f, p.value);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceFailContentProvider>(
        "BalloonRaceFailContentProvider", [](const Fields& f, BalloonRaceFailContentProvider& p) {
            common::RefComponent(f, "levelTMP", p.value.levelTMP);
            common::RefComponent(f, "avatarImage", p.value.avatarImage);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceInGameNotificationProvider>(
        "BalloonRaceInGameNotificationProvider",
        [](const Fields& f, BalloonRaceInGameNotificationProvider& p) {
            // The list grows to fit whatever index arrives, so items need not come in order. A
            // missing object keeps its slot as null, which matters because the index is the step
            // on the track: dropping it would shift all later steps.
            auto* points = &p.value.racePoints;
            f.RefList("racePoints", [points](std::size_t i, engine::GameObject* o) {
                if (points->size() <= i) points->resize(i + 1);
                (*points)[i] = o ? o->GetComponent<engine::RectTransform>() : nullptr;
            });
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceInGameAvatarProvider>(
        "BalloonRaceInGameAvatarProvider", [](const Fields& f, BalloonRaceInGameAvatarProvider& p) {
            common::RefComponent(f, "image", p.value.image);
            common::RefComponent(f, "outline", p.value.outline);
            p.value.playerOutline = f.String("playerOutline");
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceMenuProvider>(
        "BalloonRaceMenuProvider", [](const Fields& f, BalloonRaceMenuProvider& p) {
            auto& v = p.value;
            common::RefTransform(f, "parent", v.parent);
            common::RefComponent(f, "canvasGroup", v.canvasGroup);
            common::RefComponent(f, "closeButton", v.closeButton);
            common::RefComponent(f, "infoButton", v.infoButton);
            common::RefComponent(f, "layoutGroup", v.layoutGroup);
            // Stored on the provider itself, not in the component value like its neighbours,
            // because only the provider's Start uses it here.
            common::RefComponent(f, "chestButton", p.chestButton);
            auto* roads = &v.roads;
            f.RefList("roads", [roads](std::size_t i, engine::GameObject* o) {
                if (roads->size() <= i) roads->resize(i + 1);
                (*roads)[i] = o ? o->GetComponent<BalloonRaceRoadProvider>() : nullptr;
            });
            common::RefTransform(f, "tooltipSpawnPoint", v.tooltipSpawnPoint);
            common::RefTransform(f, "chest", v.chest);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceRoadProvider>(
        "BalloonRaceRoadProvider", [](const Fields& f, BalloonRaceRoadProvider& p) {
            common::RefComponent(f, "nameTMP", p.value.nameTMP);
            auto* points = &p.value.points;
            // The position in this list is the win count that GetPoint is asked for, so empty
            // slots are kept here too.
            f.RefList("points", [points](std::size_t i, engine::GameObject* o) {
                if (points->size() <= i) points->resize(i + 1);
                (*points)[i] = o ? &o->transform() : nullptr;
            });
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceAvatarProvider>(
        "BalloonRaceAvatarProvider", [](const Fields& f, BalloonRaceAvatarProvider& p) {
            common::RefComponent(f, "avatarImage", p.value.avatarImage);
            common::RefComponent(f, "balloonImage", p.value.balloonImage);
            common::RefComponent(f, "levelTmp", p.value.levelTmp);
            auto* packs = &p.value.packs;
            f.RefList("packs", [packs](std::size_t i, engine::GameObject* o) {
                if (packs->size() <= i) packs->resize(i + 1);
                (*packs)[i] = o ? &o->transform() : nullptr;
            });
            p.value.loopAnim = f.Bool("loopAnim", true);
            // The current member value is passed as the fallback, so a scene without these fields
            // keeps the colours from the class definition.
            p.playerColor = f.Color("playerColor", p.playerColor);
            p.otherColor = f.Color("otherColor", p.otherColor);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceMenuFailPopUpProvider>(
        "BalloonRaceMenuFailPopUpProvider", [](const Fields& f, BalloonRaceMenuFailPopUpProvider& p) {
            common::RefComponent(f, "avatarImage", p.value.avatarImage);
            common::RefComponent(f, "continueButton", p.continueButton);
        });
    engine::TypeRegistry::Register("BalloonRaceCloud", [](engine::GameObject& o, const Fields& f) {
        auto& c = engine::AddComponentFrom<BalloonRaceCloud>(o, f);
        // Anything other than exactly "Right" becomes Left, including a missing or misspelled
        // value.
        c.cloudType = f.String("cloudType", "Left") == "Right" ? BalloonRaceCloud::CloudType::Right
                                                               : BalloonRaceCloud::CloudType::Left;
        c.duration = f.Float("duration", c.duration);
        c.delay = f.Float("delay", c.delay);
    });
}

} // namespace GameEvents::BalloonRace

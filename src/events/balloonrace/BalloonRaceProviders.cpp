#include "events/balloonrace/BalloonRaceProviders.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"

namespace GameEvents::BalloonRace {

namespace {

template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void BalloonRaceIconProvider::ClickHandler() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, BalloonRaceIconClickEvent{});
}

void BalloonRaceIconProvider::SetLocked(bool locked) {
    const BalloonRaceIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !locked;
    SetActive(icon.lockedParent.Get(), locked);
    SetActive(icon.unlockedParent.Get(), !locked);
}

void BalloonRaceIconProvider::Start() {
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
    TagOwnEntity<InitBalloonRaceStartPopUpComponent>(*this);
}

void BalloonRaceFailContentProvider::Start() {
    TagOwnEntity<BalloonRaceFailContentInitComponent>(*this);
}

void BalloonRaceInGameNotificationProvider::Start() {
    TagOwnEntity<BalloonRaceInGameNotificationInitComponent>(*this);
}

void BalloonRaceInGameAvatarProvider::SetAvatar(const std::string& picture) {
    if (engine::Image* image = Get().image.Get()) image->image = picture;
}

void BalloonRaceInGameAvatarProvider::SetPlayerOutline() {
    const BalloonRaceInGameAvatarComponent& look = Get();
    if (engine::Image* outline = look.outline.Get()) outline->image = look.playerOutline;
}

void RegisterBalloonRaceProviderTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<BalloonRaceIconProvider>(
        "BalloonRaceIconProvider", [](const Fields& f, BalloonRaceIconProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            common::RefComponent(f, "winCountTMP", v.winCountTMP);
            f.Ref("particleSpawnPoint",
                  [&v](engine::GameObject* o) { v.particleSpawnPoint = o ? &o->transform() : nullptr; });
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceStartPopUpProvider>(
        "BalloonRaceStartPopUpProvider", [](const Fields& f, BalloonRaceStartPopUpProvider& p) {
            auto& v = p.value;
            common::RefComponent(f, "closeButton", v.closeButton);
            common::RefComponent(f, "startButton", v.startButton);
            common::RefComponent(f, "refillButton", v.refillButton);
            common::RefComponent(f, "availabilityTMP", v.availabilityTMP);
            common::RefComponent(f, "searchCountTMP", v.searchCountTMP);
            f.Ref("idleParent", v.idleParent);
            f.Ref("searchingParent", v.searchingParent);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceFailContentProvider>(
        "BalloonRaceFailContentProvider", [](const Fields& f, BalloonRaceFailContentProvider& p) {
            common::RefComponent(f, "levelTMP", p.value.levelTMP);
            common::RefComponent(f, "avatarImage", p.value.avatarImage);
        });
    Ravi::Ecs::RegisterProvider<BalloonRaceInGameNotificationProvider>(
        "BalloonRaceInGameNotificationProvider",
        [](const Fields& f, BalloonRaceInGameNotificationProvider& p) {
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
}

} // namespace GameEvents::BalloonRace

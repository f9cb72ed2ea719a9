/*
 * Connects the event's scene objects to the ECS. Registration ties scene-file names to provider
 * types and copies each object's fields into its component; after that, a provider's Start hooks
 * its buttons and marks its entity for the systems. Start reads button handles out of the
 * component, so the fields have to be filled before it runs. Click handlers decide nothing about
 * the battle: they send an event or leave a component behind, and the systems act on it.
 */
#include "events/tugofwar/TugOfWarProviders.h"

#include "common/templates/ProviderFields.h"
#include "common/ui/SkeletonTrackControl.h"
#include "ecs/framework/World.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/SkeletonGraphic.h"
#include "events/framework/GameEventComponents.h"
#include "ui/home/HomeEvents.h"

namespace GameEvents::TugOfWar {

namespace {

// Adds an empty Tag to the provider's own entity, which is how a behaviour asks a system for work.
// Tag must be constructible from {}; a component that has to carry a value needs its own Set call,
// as in TugOfWarBattlePanelProvider::Start.
template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    // The world is tested first because IsAlive is called through it. With no world or a dead
    // entity the request is dropped silently, which covers a click that comes after the entity is
    // gone.
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

// Runs a provider's member function when the button is clicked. Call it once for each button and
// handler, since nothing here removes a listener added earlier.
template <class P>
void OnClick(P& provider, const engine::Handle<engine::Button>& button, void (P::*handler)()) {
    // The listener keeps a handle and not the raw `this`, because the button may outlive the
    // provider. The handle is resolved again at every click, and a click that finds no provider
    // does nothing.
    engine::Handle<P> self(&provider);
    // A button that was not set in the scene is skipped, so the rest of Start still runs.
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self, handler] {
            // Both the handle and the member pointer are captured by value, as the locals of
            // OnClick are gone by the time a click arrives.
            if (P* p = self.Get()) (p->*handler)();
        });
}

// Accepts null, so callers can pass the result of Get() directly even when a scene object is not
// set.
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// Does not check the lock itself. SetLocked keeps taps away through the button's interactable
// flag, so a direct call sends the event even for a locked icon.
void TugOfWarIconProvider::ClickHandler() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, TugOfWarIconClickEvent{});
}

void TugOfWarIconProvider::SetLocked(bool locked) {
    // The two parents always get opposite states, so one call is enough to switch the look either
    // way. SetLocked(true) turns interactable off, lockedParent on and unlockedParent off.
    const TugOfWarIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !locked;
    SetActive(icon.lockedParent.Get(), locked);
    SetActive(icon.unlockedParent.Get(), !locked);
}

void TugOfWarIconProvider::Start() {
    OnClick(*this, Get().iconButton, &TugOfWarIconProvider::ClickHandler);
}

// Only sends the event; the menu's entity gets no marker here, so this handler does not itself ask
// for the menu to close, unlike ContinueClickHandler.
void TugOfWarMenuProvider::ClickedPlayHandler() {
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, ui::PlayLevelImmediatelyEvent{});
}

// Marks the menu's entity for closing and leaves the objects alone; the closing is done by whoever
// reads the marker.
void TugOfWarMenuProvider::ContinueClickHandler() {
    TagOwnEntity<Ravi::GameEventCloseWindowComponent>(*this);
}

// Grants nothing by itself. It marks the menu's entity, so the reward logic stays out of the scene
// behaviour.
void TugOfWarMenuProvider::CollectClickHandler() {
    TagOwnEntity<CollectTugOfWarRewardComponent>(*this);
}

// Hooks the play, continue and collect buttons. The closeButton and infoButton handles are also
// filled at registration but get no listener in this method.
void TugOfWarMenuProvider::Start() {
    const TugOfWarMenuComponent& menu = Get();
    OnClick(*this, menu.playButton, &TugOfWarMenuProvider::ClickedPlayHandler);
    OnClick(*this, menu.continueButton, &TugOfWarMenuProvider::ContinueClickHandler);
    OnClick(*this, menu.collectButton, &TugOfWarMenuProvider::CollectClickHandler);
    // Comes after the listeners, so the buttons already respond when a system picks up the init
    // marker.
    TagOwnEntity<InitTugOfWarMenuComponent>(*this);
}

// Leaves the click on a fresh entity, so no check that the panel's entity is alive is needed. Two
// clicks before the system runs make two such entities, and the reader has to cope with more than
// one.
void TugOfWarBattleReadyPanelProvider::ClickedStartHandler() {
    // The panel's system weighs the coins against the fee: the shop or the search.
    if (ecs::World* w = world()) w->GetPool<TugOfWarPlayClickedComponent>().Set(w->CreateEntity(), {});
}

void TugOfWarBattleReadyPanelProvider::Start() {
    OnClick(*this, Get().startButton, &TugOfWarBattleReadyPanelProvider::ClickedStartHandler);
    TagOwnEntity<TugOfWarInitBattleReadyPanelComponent>(*this);
}

// Works only from its arguments, so a system can call it without having the provider. Without the
// database nothing changes.
void TugOfWarOpponentSearchProvider::UpdateImages(const TugOfWarOpponentSearchComponent& search,
                                                  const common::AvatarDatabaseSO* avatars) {
    if (!avatars) return;
    // Each side is handled on its own, and a negative id means no avatar, while 0 is a valid one.
    // With topAvatarId 4 and bottomAvatarId -1, the top image gets the picture of avatar 4 and the
    // bottom image keeps what it had.
    if (engine::Image* top = search.topImage.Get(); top && search.topAvatarId >= 0)
        top->image = avatars->GetAvatar(search.topAvatarId).avatar;
    if (engine::Image* bottom = search.bottomImage.Get(); bottom && search.bottomAvatarId >= 0)
        bottom->image = avatars->GetAvatar(search.bottomAvatarId).avatar;
}

// Does the same checks as TagOwnEntity but cannot use it, because that helper sets only an empty
// value and this request has to carry 0.5.
void TugOfWarBattlePanelProvider::Start() {
    ecs::World* w = world();
    if (w && w->IsAlive(entity()))
        w->GetPool<UpdateTugOfWarBattlePanelScoreComponent>().Set(entity(), {0.5f});
}

void TugOfWarScorePanelProvider::Start() {
    TagOwnEntity<InitScorePanelComponent>(*this);
}

// Takes the component by non-const reference because it writes to it. currentFill and the drawn
// flag are given the same 0.5, so the stored value agrees with the picture before the first fill;
// TugOfWarMenuAnimSystem starts its own fill fields at 0.5 too.
void TugOfWarMenuAnimProvider::Start() {
    TugOfWarMenuAnimComponent& scene = Get();
    scene.currentFill = 0.5f;
    scene.SetFlagFill(0.5f);
}

// The texts are not written here. The marker asks a system to fill them in.
void TugOfWarInGameNotificationProvider::Start() {
    TagOwnEntity<SetTugOfWarInGameNotificationPropertiesComponent>(*this);
}

void TugOfWarFailContentProvider::Start() {
    TagOwnEntity<TugOfWarFailContentInitComponent>(*this);
}

// Has to run before a scene that uses these behaviours is loaded. The strings are keys matched
// against the scene data: a C++ member can be renamed freely, but changing a string needs the same
// change in the scenes.
void RegisterTugOfWarProviderTypes() {
    using common::RefComponent;
    using engine::Fields;
    // The callback writes into the provider's own component, `p.value`, the same data that Get()
    // returns later. RefComponent is used where the handle points to a component such as a Button,
    // and f.Ref where it points to a whole object such as lockedParent.
    Ravi::Ecs::RegisterProvider<TugOfWarIconProvider>(
        "TugOfWarIconProvider", [](const Fields& f, TugOfWarIconProvider& p) {
            auto& v = p.value;
            RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            common::RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
            f.Ref("eventTimeArea", v.eventTimeArea);
            f.Ref("battleTimeArea", v.battleTimeArea);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarBattleTimeTextProvider>(
        "TugOfWarBattleTimeTextProvider", [](const Fields& f, TugOfWarBattleTimeTextProvider& p) {
            RefComponent(f, "timeText", p.value.timeText);
        });
    // Fields are looked up by name, so the order of these lines does not matter. A wrong name
    // shows up only at run time, as a handle that was not filled, and the null checks in Start
    // would then skip that button without a word.
    Ravi::Ecs::RegisterProvider<TugOfWarMenuProvider>(
        "TugOfWarMenuProvider", [](const Fields& f, TugOfWarMenuProvider& p) {
            auto& v = p.value;
            f.Ref("parent", v.parent);
            f.Ref("panel", v.panel);
            RefComponent(f, "canvasGroup", v.canvasGroup);
            RefComponent(f, "closeButton", v.closeButton);
            RefComponent(f, "infoButton", v.infoButton);
            f.Ref("playParent", v.playParent);
            f.Ref("collectParent", v.collectParent);
            f.Ref("continueParent", v.continueParent);
            f.Ref("battlePanelProvider", v.battlePanelProvider);
            f.Ref("battleAnimProvider", v.battleAnimProvider);
            f.Ref("battleReadyPanelProvider", v.battleReadyPanelProvider);
            RefComponent(f, "normalPrizeTMP", v.normalPrizeTMP);
            RefComponent(f, "winPrizeTMP", v.winPrizeTMP);
            RefComponent(f, "drawTMP", v.drawTMP);
            f.Ref("winTextParent", v.winTextParent);
            f.Ref("loseTextParent", v.loseTextParent);
            f.Ref("drawTextParent", v.drawTextParent);
            f.Ref("normalTextParent", v.normalTextParent);
            RefComponent(f, "playButton", v.playButton);
            RefComponent(f, "collectButton", v.collectButton);
            RefComponent(f, "continueButton", v.continueButton);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarBattleReadyPanelProvider>(
        "TugOfWarBattleReadyPanelProvider", [](const Fields& f, TugOfWarBattleReadyPanelProvider& p) {
            auto& v = p.value;
            f.Ref("freeParent", v.freeParent);
            f.Ref("priceParent", v.priceParent);
            RefComponent(f, "priceText", v.priceText);
            RefComponent(f, "searchTimeTMP", v.searchTimeTMP);
            RefComponent(f, "startButton", v.startButton);
            f.Ref("searchParent", v.searchParent);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarOpponentSearchProvider>(
        "TugOfWarOpponentSearchProvider", [](const Fields& f, TugOfWarOpponentSearchProvider& p) {
            auto& v = p.value;
            // 0.3 is the fallback for a scene that does not give its own moveDuration.
            v.moveDuration = f.Float("moveDuration", 0.3f);
            RefComponent(f, "topImage", v.topImage);
            RefComponent(f, "bottomImage", v.bottomImage);
            f.Ref("imageParentProvider", v.imageParentProvider);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarBattlePanelProvider>(
        "TugOfWarBattlePanelProvider", [](const Fields& f, TugOfWarBattlePanelProvider& p) {
            auto& v = p.value;
            RefComponent(f, "userAvatar", v.userAvatar);
            RefComponent(f, "userNickname", v.userNickname);
            RefComponent(f, "opponentAvatar", v.opponentAvatar);
            RefComponent(f, "opponentNickname", v.opponentNickname);
            f.Ref("opponentNicknameContainer", v.opponentNicknameContainer);
            f.Ref("opponentQuestionMark", v.opponentQuestionMark);
            RefComponent(f, "opponentAvatarParent", v.opponentAvatarParent);
            f.Ref("userScorePanelProvider", v.userScorePanelProvider);
            f.Ref("opponentScorePanelProvider", v.opponentScorePanelProvider);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarScorePanelProvider>(
        "TugOfWarScorePanelProvider", [](const Fields& f, TugOfWarScorePanelProvider& p) {
            // The inner callback captures a pointer to the provider's own list, so the entries
            // land there and not in a copy.
            auto* digits = &p.value.scoreDigitProviders;
            f.RefList("scoreDigitProviders", [digits](std::size_t i, engine::GameObject* o) {
                // The list is never grown here, so entries past its size are dropped. With room
                // for 3 digits, indexes 0 to 2 are stored and index 3 is ignored; slots the scene
                // does not mention keep their initial value.
                if (i < digits->size()) (*digits)[i] = o;
            });
            // False unless the scene says otherwise, so the user's own panel must set it, while
            // the opponent's can leave it out.
            p.value.isUser = f.Bool("isUser", false);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarScoreDigitProvider>(
        "TugOfWarScoreDigitProvider", [](const Fields& f, TugOfWarScoreDigitProvider& p) {
            auto& v = p.value;
            f.Ref("parent", v.parent);
            RefComponent(f, "layoutGroup", v.layoutGroup);
            RefComponent(f, "parentRectTransform", v.parentRectTransform);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarMenuAnimProvider>(
        "TugOfWarMenuAnimProvider", [](const Fields& f, TugOfWarMenuAnimProvider& p) {
            auto& v = p.value;
            RefComponent(f, "skeletonTrackControl", v.skeletonTrackControl);
            RefComponent(f, "skeletalView", v.skeletalView);
            // The animation names come from the scene, so they have to match names in the skeleton
            // used there. No fallback name is passed for them.
            v.startedWinAnim = f.String("startedWinAnim");
            v.startedLoseAnim = f.String("startedLoseAnim");
            v.drawAnim = f.String("drawAnim");
            v.readyAnim = f.String("readyAnim");
            v.successAnim = f.String("successAnim");
            v.successLoopAnim = f.String("successLoopAnim");
            v.failAnim = f.String("failAnim");
            v.failLoopAnim = f.String("failLoopAnim");
            v.flagAnim = f.String("flagAnim");
        });
    Ravi::Ecs::RegisterProvider<TugOfWarInGameNotificationProvider>(
        "TugOfWarInGameNotificationProvider", [](const Fields& f, TugOfWarInGameNotificationProvider& p) {
            RefComponent(f, "rewardAmountTMP", p.value.rewardAmountTMP);
            RefComponent(f, "tryCountTMP", p.value.tryCountTMP);
        });
    Ravi::Ecs::RegisterProvider<TugOfWarFailContentProvider>(
        "TugOfWarFailContentProvider", [](const Fields& f, TugOfWarFailContentProvider& p) {
            RefComponent(f, "scoreTMP", p.value.scoreTMP);
        });
}

} // namespace GameEvents::TugOfWar

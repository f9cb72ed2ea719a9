/*
 * Connects the battle pass prefabs to the ECS and poses their parts. The field readers registered
 * at the end fill each provider's component with handles to buttons, images and labels, and Start
 * then adds the click listeners. A press does no game work itself: it leaves a component on the
 * provider's own entity, on a new entity or on the menu's entity, or sends an event, and a system
 * whose query matches takes over. The pose methods go the other way, with callers using them to
 * show a state worked out elsewhere. Missing handles are skipped in the pose and click code, so a
 * prefab may leave a part out.
 */
#include "events/battlepass/BattlePassProviders.h"

#include "common/removal/Removal.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"
#include "events/framework/GameEventComponents.h"
#include "services/shop/ShopProviders.h"

#include <algorithm>

namespace GameEvents::BattlePass {

namespace {

constexpr float kCollectLabelPopSeconds = 0.3f;
constexpr float kCollectLabelPopDelay = 0.8f;

// Leaves a component on the provider's entity for a system's query to find. Without a world, or
// once the entity is dead, the press is dropped silently. Marks without data use the default; the
// others pass their values.
template <class Tag, class P> void TagOwnEntity(P& provider, Tag tag = {}) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, tag);
}

// The same for an entity that a component merely refers to, such as the menu behind a window. That
// entity can die before the window does, so the alive check matters more here: the mark is then
// simply not set.
template <class Tag> void TagEntity(ecs::World* w, ecs::Entity e, Tag tag = {}) {
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, tag);
}

// Accepts null, so the pose methods below can switch parts without checking each one.
void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    SetActive(o.Get(), on);
}
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

// Calls fn on the provider when the button is pressed, while the provider lives.
template <class P, class Fn> void OnClick(P* provider, const engine::Handle<engine::Button>& button, Fn fn) {
    engine::Button* b = button.Get();
    if (!b) return;
    // The button stores the listener, so the listener holds a handle and not the raw pointer. The
    // handle is resolved at the press, and a provider that is gone by then is not called.
    engine::Handle<P> self(provider);
    b->onClick.AddListener([self, fn] {
        if (P* p = self.Get()) fn(*p);
    });
}

} // namespace

// ---- icon ----

void BattlePassIconComponent::SetFill(float fill) const {
    // The image takes a share from 0 to 1, so a fill of 1.2 shows a full bar and a negative one an
    // empty bar. The method can be const because it changes the image and not the component.
    if (engine::Image* bar = fillImage.Get()) bar->fillAmount = std::clamp(fill, 0.f, 1.f);
}

void BattlePassIconProvider::ClickHandler() {
    // The icon reports its press as an event, unlike the menu and window buttons, which leave a
    // component on an entity.
    if (ecs::World* w = world()) Ravi::Ecs::SendEvent(*w, BattlePassIconClickEvent{});
}

void BattlePassIconProvider::SetLocked(bool isLocked) {
    const BattlePassIconComponent& icon = Get();
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !isLocked;
    SetActive(icon.lockedParent, isLocked);
    SetActive(icon.unlockedParent, !isLocked);
    // Unlocking shows the badge whatever its count is. A caller that hides the badge for a count
    // of zero has to do so after this call, or it comes back.
    SetActive(icon.collectableNotificationParent, !isLocked);
}

void BattlePassIconProvider::Start() {
    OnClick(this, Get().iconButton, [](BattlePassIconProvider& p) { p.ClickHandler(); });
}

// Shows one of the two looks and hides the other, so a reused particle cannot keep both.
void BattlePassHomeScreenParticleProvider::ShowLook(bool coin) {
    SetActive(Get().fuel, !coin);
    SetActive(Get().coinParent, coin);
}

// ---- menu ----

void BattlePassMenuProvider::Start() {
    const BattlePassMenuComponent& menu = Get();
    // The request goes on an entity of its own and not on the menu's. Its value is the one that
    // BattlePassActivateButtonProvider fills from showKeepPlaying; from the menu it is always
    // false.
    OnClick(this, menu.activateGoldPassButton, [](BattlePassMenuProvider& p) {
        if (ecs::World* w = p.world())
            w->GetPool<OpenBattlePassPurchaseWindowComponent>().Set(w->CreateEntity(), {false});
    });
    // The mark lands beside BattlePassMenuComponent on the menu's entity, the pair that the
    // collectAll query of BattlePassUISystem looks for. The close mark below works the same way
    // with the closing query.
    OnClick(this, menu.collectAllButton,
            [](BattlePassMenuProvider& p) { TagOwnEntity<BattlePassCollectAllComponent>(p); });
    OnClick(this, menu.closeButton,
            [](BattlePassMenuProvider& p) { TagOwnEntity<Ravi::GameEventCloseWindowComponent>(p); });
    // Start does not fill the menu itself. This mark makes the menu match the inits query of
    // BattlePassUISystem.
    TagOwnEntity<InitBattlePassPopUpComponent>(*this);
}

// Records which reward the cell stands for. A press passes no step or side along, so whoever
// handles the mark has to read them from the cell, and they must be set before the cell can be
// pressed.
void RewardItemProvider::SetProperties(bool isGoldenPass, int passLevelIndex) {
    RewardItemComponent& cell = Get();
    cell.rewardType = isGoldenPass ? RewardType::Golden : RewardType::Free;
    cell.battlePassLevel = passLevelIndex;
}

// Draws the reward but not its state, which is left to SetCollected, SetLocked and SetUnlocked.
// The chest offset is added to the icon's current position, so every further chest call on the
// same cell lowers the icon by another 7.
void RewardItemProvider::UpdateView(const std::string& background, const std::string& icon,
                                    const std::string& text, bool isChest) {
    const RewardItemComponent& cell = Get();
    if (engine::Button* q = cell.questionMarkButton.Get()) q->gameObject().SetActive(isChest);
    if (engine::Image* image = cell.rewardIcon.Get()) {
        image->image = icon;
        // A chest sits lower, under its question mark.
        if (isChest)
            image->transform().SetLocalPosition(image->transform().localPosition() + engine::Vec3{0, -7, 0});
    }
    SetText(cell.rewardText, text);
    // An empty name keeps the background that the cell already has; the icon above is replaced in
    // any case.
    if (engine::Image* bg = cell.backgroundImage.Get(); bg && !background.empty()) bg->image = background;
}

// One of three poses, with SetLocked and SetUnlocked. Each sets the button, label, opacity, tick,
// both locks and the text, so a cell can go from any pose to any other without a reset. A part
// added to one pose needs its value in the other two as well.
void RewardItemProvider::SetCollected() {
    const RewardItemComponent& cell = Get();
    if (engine::Button* b = cell.rewardCollectButton.Get()) b->interactable = false;
    SetActive(cell.collectLabel, false);
    if (engine::CanvasGroup* g = cell.canvasGroup.Get()) g->alpha = 0.5f;
    SetActive(cell.tickIcon, true);
    SetActive(cell.bpLockIcon, false);
    SetActive(cell.goldenPassLockIcon, false);
    if (engine::Text* t = cell.rewardText.Get()) t->gameObject().SetActive(false);
    // The other two poses do not bring the question mark back; only UpdateView with isChest does.
    if (engine::Button* q = cell.questionMarkButton.Get()) q->gameObject().SetActive(false);
}

void RewardItemProvider::SetLocked(bool isGoldenPassLock) {
    const RewardItemComponent& cell = Get();
    // A locked cell can still be pressed and then leaves the same collect mark as an unlocked one.
    // The handler of that mark therefore has to check for itself whether the reward is due.
    if (engine::Button* b = cell.rewardCollectButton.Get()) b->interactable = true;
    SetActive(cell.collectLabel, false);
    if (engine::CanvasGroup* g = cell.canvasGroup.Get()) g->alpha = 1;
    SetActive(cell.tickIcon, false);
    // Exactly one of the two locks shows: the gold pass lock when the argument is true, the step
    // lock otherwise.
    SetActive(cell.goldenPassLockIcon, isGoldenPassLock);
    SetActive(cell.bpLockIcon, !isGoldenPassLock);
    if (engine::Text* t = cell.rewardText.Get()) t->gameObject().SetActive(true);
}

void RewardItemProvider::SetUnlocked(bool shouldAnimate) {
    const RewardItemComponent& cell = Get();
    if (engine::Button* b = cell.rewardCollectButton.Get()) b->interactable = true;
    SetActive(cell.collectLabel, true);
    if (engine::CanvasGroup* g = cell.canvasGroup.Get()) g->alpha = 1;
    SetActive(cell.tickIcon, false);
    SetActive(cell.goldenPassLockIcon, false);
    SetActive(cell.bpLockIcon, false);
    if (engine::Text* t = cell.rewardText.Get()) t->gameObject().SetActive(true);
    engine::GameObject* label = cell.collectLabel.Get();
    // Without animation the label stays at the scale it has. The animated case has to set it to
    // zero first, or it would stand at full size during the delay.
    if (!shouldAnimate || !label) return;
    // The lock is gone at once; the label pops in once the step's line has reached it.
    label->transform().SetLocalScale({0, 0, 1});
    // EaseOutBack runs a little past the full size and settles back, which gives the pop.
    engine::Tweens::Scale(label->transform(), 1, kCollectLabelPopSeconds)
        .SetEase(engine::Ease::EaseOutBack)
        .SetDelay(kCollectLabelPopDelay);
}

void RewardItemProvider::Start() {
    const RewardItemComponent& cell = Get();
    // The false marks a press on this single cell; the value travels with the mark to the collects
    // query of BattlePassUISystem.
    OnClick(this, cell.rewardCollectButton,
            [](RewardItemProvider& p) { TagOwnEntity<BattlePassRewardCollectComponent>(p, {false}); });
    OnClick(this, cell.questionMarkButton, [](RewardItemProvider& p) {
        // The position is read at the press and not in Start, because the cell may have moved with
        // the ladder's scrolling since then. If the button is gone, a zero position is sent.
        engine::Button* q = p.Get().questionMarkButton.Get();
        TagOwnEntity<QuestionMarkClickComponent>(p, {q ? q->transform().position() : engine::Vec3{}});
    });
}

void BattlePassScrollItemProvider::SetLevel(int step, bool unlocked) {
    const BattlePassScrollItemComponent& row = Get();
    SetText(row.levelTMP, std::to_string(step));
    // The number and the unlocked mark exclude each other. The text is written even when hidden,
    // so it is right if the row is later shown as locked.
    if (engine::Text* t = row.levelTMP.Get()) t->gameObject().SetActive(!unlocked);
    SetActive(row.unlockedMark, unlocked);
}

// Puts the line at its end state at once, filled over its whole length. An empty sprite name
// changes only the fill and keeps the present sprite.
void BattlePassScrollItemProvider::SetSeparator(const std::string& sprite) {
    engine::Image* s = Get().separatorInside.Get();
    if (!s) return;
    if (!sprite.empty()) s->image = sprite;
    s->fillAmount = 1;
}

void BattlePassScrollHeaderProvider::Start() {
    // Makes the same request as the gold pass button of the menu, again on a new entity, so both
    // are handled alike.
    OnClick(this, Get().goldPassButton, [](BattlePassScrollHeaderProvider& p) {
        if (ecs::World* w = p.world())
            w->GetPool<OpenBattlePassPurchaseWindowComponent>().Set(w->CreateEntity(), {false});
    });
}

// ---- gold pass ----

PurchaseWindowSteps GetPurchaseWindowSteps(int unlockedSteps, int stepCount) {
    // Example with 10 steps: 3 unlocked steps give cur = 2 and the numbers 2, 3 and 4. Fields not
    // set here keep the defaults of the struct.
    PurchaseWindowSteps s;
    int cur = unlockedSteps - 1;
    // With all steps unlocked there is nothing left to skip, so the ultimate button goes off and
    // the window falls back to the last pair. With 10 of 10, cur goes from 9 to 8.
    if (cur >= stepCount - 1) {
        cur = stepCount - 2;
        s.ultimateEnabled = false;
    }
    s.first = cur;
    s.second = cur + 1;
    s.third = cur + 2;
    // Only one step is left, so the third number joins the second and the middle mark goes. With 9
    // of 10, cur is 8 and the numbers are 8, 9 and 9. The fallback above always lands here too,
    // since it sets cur to stepCount - 2.
    if (stepCount == cur + 2) {
        s.middleMark = false;
        s.third = cur + 1;
        s.skipText = "Skip 1 Step Instantly";
    }
    return s;
}

void GoldPassPurchaseWindowProvider::ShowSteps(int unlockedSteps, int stepCount) {
    const GoldPassPurchaseWindowComponent& window = Get();
    const PurchaseWindowSteps s = GetPurchaseWindowSteps(unlockedSteps, stepCount);
    SetText(window.tmp1, std::to_string(s.first));
    SetText(window.tmp2, std::to_string(s.second));
    SetText(window.tmp3, std::to_string(s.third));
    SetActive(window.middleMark, s.middleMark);
    // The text is written only in the one-step case; otherwise the label keeps what it already
    // says.
    if (!s.middleMark) SetText(window.skipStepsText, s.skipText);
    if (engine::Button* b = window.goldPassUltimateButton.Get()) b->interactable = s.ultimateEnabled;
}

void GoldPassPurchaseWindowProvider::Start() {
    const GoldPassPurchaseWindowComponent& window = Get();
    if (ecs::World* w = world()) {
        // Prices are asked for by product id when the window starts, so none is written here. Each
        // id has to belong to the button beside its price, because the buttons below pass on only
        // a mark and no product.
        services::AskPrice(*w, window.goldPassPriceEntityProvider.Get(), ::IAPProductID::knot_gold_pass);
        services::AskPrice(*w, window.goldPassUltimatePriceEntityProvider.Get(),
                           ::IAPProductID::knot_gold_pass_ult);
    }
    // A press starts no purchase here. The two buttons differ only in the type of mark they leave
    // on the window's entity, and that type tells the handler which product was chosen.
    OnClick(this, window.goldPassButton, [](GoldPassPurchaseWindowProvider& p) {
        TagOwnEntity<BattlePassClickedRegularPurchaseComponent>(p);
    });
    OnClick(this, window.goldPassUltimateButton, [](GoldPassPurchaseWindowProvider& p) {
        TagOwnEntity<BattlePassClickedUltimatePurchaseComponent>(p);
    });
    OnClick(this, window.closeButton,
            [](GoldPassPurchaseWindowProvider& p) { TagOwnEntity<Ravi::GameEventCloseWindowComponent>(p); });
}

void BattlePassActivateButtonProvider::Start() {
    // showKeepPlaying is read from the component at the press, so a change made after Start still
    // counts.
    OnClick(this, Get().button, [](BattlePassActivateButtonProvider& p) {
        if (ecs::World* w = p.world())
            w->GetPool<OpenBattlePassPurchaseWindowComponent>().Set(w->CreateEntity(),
                                                                    {p.Get().showKeepPlaying});
    });
}

void BattlePassOfferWindowProvider::Start() {
    const BattlePassOfferWindowComponent& offer = Get();
    if (ecs::World* w = world())
        services::AskPrice(*w, offer.offerPriceEntityProvider.Get(), ::IAPProductID::knot_gold_pass);
    // The offer sells the same product as the regular button of the purchase window, but leaves a
    // mark of its own, which BattlePassOfferWindowSystem queries for.
    OnClick(this, offer.buyButton, [](BattlePassOfferWindowProvider& p) {
        TagOwnEntity<BattlePassClickedOfferPurchaseComponent>(p);
    });
    // Closing does not end the offer directly. The mark goes on the menu's entity and asks for the
    // confirmation window first. The menu entity is read at the press, so it may be filled in
    // after Start; if that menu is no longer alive, the press does nothing.
    OnClick(this, offer.closeButton, [](BattlePassOfferWindowProvider& p) {
        TagEntity<OpenAreYouSureWindowComponent>(p.world(), p.Get().battlePassMenuEntity);
    });
}

void FullScreenInfoWindowProvider::Start() {
    OnClick(this, Get().closeButton,
            [](FullScreenInfoWindowProvider& p) { TagOwnEntity<Ravi::GameEventCloseWindowComponent>(p); });
    const auto& elements = Get().elements;
    tweens_.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        engine::Transform* element = elements[i].Get();
        // An empty slot still counts in the index, so it leaves a pause in the sequence and does
        // not move the later elements forward.
        if (!element) continue;
        // Hidden at once, since the tween starts only after its delay. Element i waits i times
        // delayBetweenElements: with 0.1 seconds the first starts immediately and the third after
        // 0.2.
        element->SetLocalScale({0, 0, 1});
        tweens_.push_back(engine::Tweens::Scale(*element, 1, scaleDuration)
                              .SetEase(easeType)
                              .SetDelay(delayBetweenElements * static_cast<float>(i)));
    }
}

// The tweens drive transforms that belong to the window's elements, so they are kept and stopped
// here; a window closed halfway through would otherwise leave them running.
void FullScreenInfoWindowProvider::OnDestroy() {
    for (engine::Tween& t : tweens_)
        t.Kill();
    tweens_.clear();
}

// The answer yes closes both the menu and this window, while no goes straight to DestroySelf and
// leaves the menu open.
void AreYouSureWindowProvider::DestroyBattlePassMenu() {
    TagEntity<Ravi::GameEventCloseWindowComponent>(world(), Get().battlePassMenuEntity);
    DestroySelf();
}

// The window is not torn down inside its own button's press; the component on its entity asks for
// the removal.
void AreYouSureWindowProvider::DestroySelf() {
    TagOwnEntity<Game::ManagerSystem::DestroyComponent>(*this, {0.f});
}

void AreYouSureWindowProvider::Start() {
    OnClick(this, Get().yesButton, [](AreYouSureWindowProvider& p) { p.DestroyBattlePassMenu(); });
    OnClick(this, Get().noButton, [](AreYouSureWindowProvider& p) { p.DestroySelf(); });
}

// Ties each provider's name and fields to the prefab data, and has to run before prefabs that use
// these providers are built. The strings are keys into that data: a member can be renamed freely,
// but a changed key no longer finds its value.
void RegisterBattlePassProviderTypes() {
    using common::RefComponent;
    using common::RefTransform;
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<BattlePassIconProvider>(
        "BattlePassIconProvider", [](const Fields& f, BattlePassIconProvider& p) {
            auto& v = p.value;
            RefComponent(f, "iconButton", v.iconButton);
            f.Ref("lockedParent", v.lockedParent);
            f.Ref("unlockedParent", v.unlockedParent);
            RefComponent(f, "fillImage", v.fillImage);
            RefComponent(f, "collectableNotificationTMP", v.collectableNotificationTMP);
            f.Ref("collectableNotificationParent", v.collectableNotificationParent);
            RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
        });
    Ravi::Ecs::RegisterProvider<BattlePassHomeScreenParticleProvider>(
        "BattlePassHomeScreenParticleProvider", [](const Fields& f, BattlePassHomeScreenParticleProvider& p) {
            f.Ref("fuel", p.value.fuel);
            f.Ref("coinParent", p.value.coinParent);
        });
    Ravi::Ecs::RegisterProvider<BattlePassMenuProvider>(
        "BattlePassMenuProvider", [](const Fields& f, BattlePassMenuProvider& p) {
            auto& v = p.value;
            RefComponent(f, "scrollView", v.scrollView);
            RefComponent(f, "canvasGroup", v.canvasGroup);
            f.Ref("goldChestInfoPanel", v.goldChestInfoPanel);
            RefComponent(f, "goldChestInfoText", v.goldChestInfoText);
            f.Ref("getGoldPassPanel", v.getGoldPassPanel);
            RefComponent(f, "scrollContent", v.scrollContent);
            RefTransform(f, "parent", v.parent);
            RefComponent(f, "activateGoldPassButton", v.activateGoldPassButton);
            RefComponent(f, "collectAllButton", v.collectAllButton);
            RefComponent(f, "closeButton", v.closeButton);
            RefComponent(f, "progressionText", v.progressionText);
            RefComponent(f, "nextLevelText", v.nextLevelText);
            RefComponent(f, "progressionBar", v.progressionBar);
            f.Ref("progressionParent", v.progressionParent);
            RefComponent(f, "backgroundsContainer", v.backgroundsContainer);
            RefComponent(f, "lockedBackground", v.lockedBackground);
            RefComponent(f, "unlockedBackground", v.unlockedBackground);
            RefComponent(f, "lockedUnlockedBackgroundSeparator", v.lockedUnlockedBackgroundSeparator);
            RefComponent(f, "car", v.car);
        });
    Ravi::Ecs::RegisterProvider<RewardItemProvider>(
        "RewardItemProvider", [](const Fields& f, RewardItemProvider& p) {
            // rewardType and battlePassLevel are not read from the prefab; SetProperties supplies
            // them for each cell.
            auto& v = p.value;
            RefComponent(f, "canvasGroup", v.canvasGroup);
            RefComponent(f, "backgroundImage", v.backgroundImage);
            f.Ref("tickIcon", v.tickIcon);
            f.Ref("bpLockIcon", v.bpLockIcon);
            f.Ref("goldenPassLockIcon", v.goldenPassLockIcon);
            RefComponent(f, "rewardIcon", v.rewardIcon);
            RefComponent(f, "rewardText", v.rewardText);
            f.Ref("collectLabel", v.collectLabel);
            RefComponent(f, "rewardCollectButton", v.rewardCollectButton);
            RefComponent(f, "questionMarkButton", v.questionMarkButton);
        });
    Ravi::Ecs::RegisterProvider<BattlePassScrollItemProvider>(
        "BattlePassScrollItemProvider", [](const Fields& f, BattlePassScrollItemProvider& p) {
            auto& v = p.value;
            RefTransform(f, "goldCellParent", v.goldCellParent);
            RefTransform(f, "freeCellParent", v.freeCellParent);
            RefComponent(f, "separatorInside", v.separatorInside);
            RefComponent(f, "levelTMP", v.levelTMP);
            f.Ref("unlockedMark", v.unlockedMark);
            RefComponent(f, "rowBackground", v.rowBackground);
        });
    Ravi::Ecs::RegisterProvider<BattlePassScrollHeaderProvider>(
        "BattlePassScrollHeaderProvider", [](const Fields& f, BattlePassScrollHeaderProvider& p) {
            RefComponent(f, "goldPassButton", p.value.goldPassButton);
        });
    Ravi::Ecs::RegisterProvider<GoldPassPurchaseWindowProvider>(
        "GoldPassPurchaseWindowProvider", [](const Fields& f, GoldPassPurchaseWindowProvider& p) {
            auto& v = p.value;
            f.Ref("keepPlaying", v.keepPlaying);
            f.Ref("middleMark", v.middleMark);
            RefComponent(f, "tmp1", v.tmp1);
            RefComponent(f, "tmp2", v.tmp2);
            RefComponent(f, "tmp3", v.tmp3);
            RefComponent(f, "goldPassPriceEntityProvider", v.goldPassPriceEntityProvider);
            RefComponent(f, "goldPassUltimatePriceEntityProvider", v.goldPassUltimatePriceEntityProvider);
            RefComponent(f, "skipStepsText", v.skipStepsText);
            RefComponent(f, "goldPassButton", v.goldPassButton);
            RefComponent(f, "goldPassUltimateButton", v.goldPassUltimateButton);
            RefComponent(f, "closeButton", v.closeButton);
        });
    Ravi::Ecs::RegisterProvider<BattlePassActivateButtonProvider>(
        "BattlePassActivateButtonProvider", [](const Fields& f, BattlePassActivateButtonProvider& p) {
            RefComponent(f, "button", p.value.button);
            // Without the field in the prefab, the button asks for the window with false, as the
            // menu's buttons do.
            p.value.showKeepPlaying = f.Bool("showKeepPlaying", false);
        });
    Ravi::Ecs::RegisterProvider<BattlePassOfferWindowProvider>(
        "BattlePassOfferWindowProvider", [](const Fields& f, BattlePassOfferWindowProvider& p) {
            // battlePassMenuEntity is not among the fields, since the menu exists only at run
            // time. Whoever opens the offer has to set it, or the close button has no menu to
            // mark.
            auto& v = p.value;
            RefTransform(f, "goldPassOfferWindowRewardsContainer", v.goldPassOfferWindowRewardsContainer);
            RefComponent(f, "offerPriceEntityProvider", v.offerPriceEntityProvider);
            RefComponent(f, "buyButton", v.buyButton);
            RefComponent(f, "closeButton", v.closeButton);
        });
    Ravi::Ecs::RegisterProvider<FullScreenInfoWindowProvider>(
        "FullScreenInfoWindowProvider", [](const Fields& f, FullScreenInfoWindowProvider& p) {
            RefComponent(f, "closeButton", p.value.closeButton);
            auto* elements = &p.value.elements;
            f.RefList("elements", [elements](std::size_t i, engine::GameObject* o) {
                // The list grows to fit the index it is given: index 2 on an empty list makes
                // three slots, the first two empty. A missing object also keeps its slot as null,
                // which Start skips.
                if (elements->size() <= i) elements->resize(i + 1);
                (*elements)[i] = o ? &o->transform() : nullptr;
            });
            // The current value serves as the fallback, so a prefab without the field keeps the
            // default of the class. The scale duration works likewise.
            p.delayBetweenElements = f.Float("delayBetweenElements", p.delayBetweenElements);
            p.scaleDuration = f.Float("scaleDuration", p.scaleDuration);
            if (f.Has("easeType")) {
                // An unknown name gives a warning and leaves the ease as it was, so the window
                // still animates.
                if (const auto ease = engine::EaseFromName(f.String("easeType")))
                    p.easeType = *ease;
                else
                    f.Warn("easeType: unknown ease '" + f.String("easeType") + "'");
            }
        });
    Ravi::Ecs::RegisterProvider<AreYouSureWindowProvider>("AreYouSureWindowProvider",
                                                          [](const Fields& f, AreYouSureWindowProvider& p) {
                                                              // As with the offer window, the menu's entity has to
                                                              // be set by whoever opens this one; the yes button
                                                              // needs it to close the menu.
                                                              RefComponent(f, "yesButton", p.value.yesButton);
                                                              RefComponent(f, "noButton", p.value.noButton);
                                                          });
}

} // namespace GameEvents::BattlePass

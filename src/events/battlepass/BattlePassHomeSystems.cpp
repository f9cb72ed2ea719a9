/*
 * Runs the battle pass on the home screen: the event icon with its bar and badge, the menu with
 * its ladder, collecting rewards, and the end of a run with its gold pass offer. The systems talk
 * through marker components that are set on an entity, handled in an OnUpdate and then removed,
 * and they share the saved battlePassData record. That record holds the step reached
 * (lastUnlockedBattlePassLevel) apart from the step already shown (lastAnimatedLevel), and the
 * unlock animation closes the gap between them. The UI system's OnAwake has to find the pass
 * before its OnUpdate does anything, and a menu's rows must be built before anything is placed or
 * scrolled.
 */
#include "events/battlepass/BattlePassHomeSystems.h"

#include "common/items/ItemsSave.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutRebuilder.h"
#include "events/battlepass/BattlePassProviders.h"
#include "events/battlepass/BattlePassSave.h"
#include "events/battlepass/BattlePassSystems.h"
#include "services/shop/ShopEvents.h"
#include "ui/home/HomeEvents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/tooltip/TooltipComponents.h"
#include "ui/tooltip/TooltipProviders.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace GameEvents::BattlePass {

namespace {

using ::IAPProductID;
using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;

// Seconds the first opening's info window waits after the menu is set up; the infoDelays query in
// OnUpdate counts them down.
constexpr float kInfoWindowDelay = 0.75f;
// Seconds between the final collect-all and the end of the event; kOfferAfterCollectAll is the
// same wait when the end offer follows instead.
constexpr float kCloseAfterCollectAll = 0.2f;
constexpr float kOfferAfterCollectAll = 0.5f;
// How far above a cell's background the tooltip of a locked cell is placed.
constexpr float kTooltipLift = 50;
constexpr float kOfferRewardHeight = 160;
constexpr engine::Vec2 kOfferRewardsBox{420, 200}; // where the offer's rewards fit
constexpr float kBarFillSeconds = 0.3f;
constexpr float kBadgeSeconds = 0.3f;
// The backgrounds reach this far past the ladder's ends, so a scroll past an end shows no gap.
constexpr float kOverscroll = 700;

// Shows or hides the button's whole object instead of toggling interactable. A handle that no
// longer resolves is skipped, so menu templates may leave buttons out.
void SetButton(const engine::Handle<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.Get()) button->gameObject().SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}
bool IsGoldPass(IAPProductID id) {
    return id == IAPProductID::knot_gold_pass || id == IAPProductID::knot_gold_pass_ult;
}
// The pointer leads into data.pendingRewards and is good only until that vector changes, so
// callers should copy what they need. Null means no pending reward carries this id.
const Ravi::PendingReward* FindPending(const Ravi::Data& data, const std::string& id) {
    for (const auto& reward : data.pendingRewards)
        if (reward.id == id) return &reward;
    return nullptr;
}

} // namespace

// Fill of the icon's bar, either with the latest win counted or, with beforePendingWin, as it
// stood before a win whose particle has not flown yet. With 2 wins of 5 and a pending win it gives
// 0.4, or 0.2 before that win.
float IconBarFill(const BattlePass& pass, const Ravi::BattlePassData& record, bool beforePendingWin) {
    const int l = record.lastUnlockedBattlePassLevel;
    // Steps count from 1 here: l + 1 asks for the wins of the step being climbed, l for those of
    // the step just finished. The floor of 1 keeps the divisions below from dividing by zero, as
    // GetRequiredWins can return 0.
    const int r = std::max(1, pass.GetRequiredWins(l + 1));
    const int p = std::max(1, pass.GetRequiredWins(l));
    float f = static_cast<float>(record.winCountAtCurrentBattlePassLevel) / static_cast<float>(r);
    const bool pending = record.spawnParticleWhenReturnedToHomeScreen;
    int per = r;
    // Zero wins with a win pending means that win finished a step and reset the counter. The bar
    // then belongs to the finished step: if it took 4 wins, the fill is 1, or 0.75 before the win.
    // At step 1 no step has been finished yet, so zero stays zero.
    if (f == 0 && l != 1 && pending) {
        f = 1;
        per = p;
    }
    if (pending && beforePendingWin) f -= 1.f / static_cast<float>(per);
    // The win count may exceed a step's need and the subtraction may go below zero; the bar takes
    // only 0 to 1.
    return std::clamp(f, 0.f, 1.f);
}

// ---- BattlePassUISystem ----

namespace {

// Changes the height only and leaves the width to the template; SetY does the same for the
// vertical position.
void SetHeight(const engine::Handle<engine::RectTransform>& r, float height) {
    if (engine::RectTransform* rect = r.Get()) rect->sizeDelta.y = height;
}
void SetY(const engine::Handle<engine::RectTransform>& r, float y) {
    if (engine::RectTransform* rect = r.Get()) rect->anchoredPosition.y = y;
}

} // namespace

// Scroll offset that puts the row of the l-th step in the middle of the view. It uses firstRowTop_
// and rowPitch_, so BuildRows must have run. With a first row top of 100, a pitch of 200 and a
// view of 1000, step 5 gives 100 - 500 + 900 = 500.
float BattlePassUISystem::CentredScroll(const BattlePassMenuComponent& menu, int l) const {
    const engine::RectTransform* content = menu.scrollContent.Get();
    const engine::RectTransform* view = menu.scrollView.Get();
    if (!content || !view) return 0;
    const float c = content->size().y, v = view->size().y;
    // The furthest useful scroll; it is 0 when the content is shorter than the view.
    const float most = std::max(0.f, c - v);
    // Once the last step is reached the view goes to the very bottom instead of centring the last
    // row.
    if (pass_ && l >= pass_->StepCount()) return most;
    // The clamp covers the ladder's ends: in the example above, step 2 would give -100 and becomes
    // 0.
    return std::clamp(firstRowTop_ - v / 2 + (static_cast<float>(l) - 0.5f) * rowPitch_, 0.f, most);
}

// Only asks for the menu. Its contents are made later by InitMenu, when the
// InitBattlePassPopUpComponent request is found on the menu entity.
void BattlePassUISystem::RequestMenu(Ravi::Ecs::PopupRequestType type) {
    if (!pass_ || !prefabHolder || !prefabHolder->gameEventPrefabs.battlePassPopUpPrefab) {
        engine::Log::Warning("BattlePass: no menu template; nothing opens");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*world(), prefabHolder->gameEventPrefabs.battlePassPopUpPrefab,
                                              type, pass_->priority);
}

// Clears the saved run and removes the icons, but leaves an open menu alone. Callers that want the
// menu gone put a GameEventCloseWindowComponent on it as well.
void BattlePassUISystem::CloseEvent() {
    ecs::World& w = *world();
    dataManager->BattlePass().ClearBattlePassData();
    icons.ForEach(
        [&](ecs::Entity e, BattlePassIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

void BattlePassUISystem::OnAwake() {
    if (!dataManager) return;
    ecs::World& w = *world();
    bool any = false;
    // Takes the first event entity that has a battle pass and ignores further ones. pass_ and
    // status_ are read here once and are not refreshed in OnUpdate.
    events.ForEach([&](ecs::Entity, BattlePassComponent& own, Ravi::GameEventStatusComponent& status) {
        if (any || !own.battlePass) return;
        any = true;
        pass_ = own.battlePass;
        status_ = status.status;
    });
    if (!pass_) return;
    auto& record = dataManager->GameData.battlePassData;
    // Comes before the switch, so the decisions below read a record already fitted to the current
    // number of steps.
    dataManager->BattlePass().KeepWithin(pass_->StepCount());
    switch (status_) {
    case GameEventStatus::Finished:
        // A run that never started (a carried gold pass waits for the next one) is not ended.
        if (!record.isStarted) return;
        // A finished run with nothing left to collect and too few steps for the gold pass offer
        // has nothing to show, so it ends here without a menu or an icon.
        if (record.lastUnlockedBattlePassLevel < pass_->winsRequiredToOfferGoldPass &&
            !record.BattlePassHasUncollectedRewards()) {
            CloseEvent();
            return;
        }
        RequestMenu(Ravi::Ecs::PopupRequestType::Open);
        break;
    case GameEventStatus::Closed:
        return;
    case GameEventStatus::Ready:
        // Starting is saved first, then the case falls through, so a fresh run is treated as a
        // started one in the same pass and can open its first menu at once.
        dataManager->BattlePass().StartEvent();
        dataManager->Save();
        [[fallthrough]];
    case GameEventStatus::Started:
        // Opens by itself only until the info has been shown once; InitMenu sets that flag.
        // Afterwards the player opens the menu through the icon.
        if (!record.shownBattlePassInfo) RequestMenu(Ravi::Ecs::PopupRequestType::Open);
        break;
    case GameEventStatus::Locked:
        break;
    }
    // Reached by running, locked and finished runs that were not closed above. A locked event gets
    // its icon too, only with the locked look.
    engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, pass_->iconPrefab, *pass_);
    if (auto* provider = icon ? icon->GetComponent<BattlePassIconProvider>() : nullptr)
        provider->SetLocked(status_ == GameEventStatus::Locked);
    w.Commit();
}

void BattlePassUISystem::Tooltip(const std::string& text, engine::Vec3 at,
                                 const std::vector<Reward::RewardData>& rewards, bool goldCell,
                                 ecs::Entity menu) {
    ecs::World& w = *world();
    ui::TooltipSpawnComponent tip;
    tip.tooltipText = text;
    tip.rewards = rewards;
    tip.spawnPosition = at;
    // The menu can be gone by the time a cell asks for a tooltip, so it is checked before its
    // parent is read; otherwise the tooltip keeps its default parent.
    if (w.IsAlive(menu) && w.GetPool<BattlePassMenuComponent>().Has(menu))
        tip.parent = w.GetPool<BattlePassMenuComponent>().Get(menu).parent;
    // Text tooltips point up. Reward tooltips carry no text and open to the right of a gold cell
    // or to the left of a free one.
    tip.direction = !text.empty() ? ui::TooltipDirection::Up
                                  : (goldCell ? ui::TooltipDirection::Right : ui::TooltipDirection::Left);
    tip.scale = 1;
    w.GetPool<ui::TooltipSpawnComponent>().Set(w.CreateEntity(), tip);
}

// The button shows while a cell can be collected. On a finished run, banked coins not yet taken
// keep it visible as well. It reads initialStatus_, so InitMenu has to set that before calling
// here.
void BattlePassUISystem::SetCollectAllButton(const BattlePassMenuComponent& menu) {
    const auto& record = dataManager->GameData.battlePassData;
    SetButton(menu.collectAllButton,
              record.BattlePassHasUncollectedRewards() ||
                  (initialStatus_ == GameEventStatus::Finished &&
                   record.collectedCoinsAfterFinishingBattlePass > 0 && !record.collectedGoldCoinChest));
}

// Instantiates the header and one row with two cells per step, then measures the ladder.
// firstRowTop_ and rowPitch_ are set at the end, and CentredScroll depends on them.
void BattlePassUISystem::BuildRows(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    const auto& prefabs = prefabHolder->battlePassPrefabs;
    engine::RectTransform* content = menu.scrollContent.Get();
    // Without content or templates the entity lists stay empty. DrawCells, DrawStep and
    // FillSeparator check their indexes against these lists, so the rest of the menu still works.
    if (!content || !prefabs.scrollItemPrefab || !prefabs.rewardItemPrefab) {
        engine::Log::Error("BattlePass: the menu lacks its content or its row templates; no ladder shows");
        return;
    }
    float headerHeight = 0;
    // The header is optional. When it is missing its height stays 0 and the rows are measured from
    // the top padding.
    if (prefabs.scrollHeaderPrefab)
        if (engine::GameObject* header = prefabs.scrollHeaderPrefab->Instantiate(content)) {
            if (const engine::RectTransform* r = header->rectTransform()) headerHeight = r->size().y;
            const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*header);
            if (!e.IsNull() && w.GetPool<BattlePassScrollHeaderComponent>().Has(e)) {
                auto& h = w.GetPool<BattlePassScrollHeaderComponent>().Get(e);
                h.battlePassMenuEntity = menuEntity;
                // A holder of the gold pass still sees the header's button, but cannot press it.
                if (engine::Button* b = h.goldPassButton.Get())
                    b->interactable = !dataManager->GameData.battlePassData.hasGoldenPass;
            }
        }
    const int n = pass_->StepCount();
    std::vector<ecs::Entity> rows, golds, frees;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* rowObject = prefabs.scrollItemPrefab->Instantiate(content);
        if (!rowObject) continue;
        const ecs::Entity row = Ravi::Ecs::EntityProvider::EntityOf(*rowObject);
        rows.push_back(row);
        auto* rowProvider = rowObject->GetComponent<BattlePassScrollItemProvider>();
        const auto& step = pass_->battlePassDataList[static_cast<std::size_t>(i)];
        // Makes the gold cell first, then the free one. Both come from the same template and
        // differ in their parent, background and the properties set below.
        for (const bool gold : {true, false}) {
            engine::Transform* at = nullptr;
            if (rowProvider)
                at = (gold ? rowProvider->Get().goldCellParent : rowProvider->Get().freeCellParent).Get();
            // A row without a provider or without the wanted cell parent takes the cell directly,
            // so the reward is not lost from the ladder.
            engine::GameObject* cellObject =
                prefabs.rewardItemPrefab->Instantiate(at ? at : &rowObject->transform());
            auto* cell = cellObject ? cellObject->GetComponent<RewardItemProvider>() : nullptr;
            if (!cell) continue;
            const auto holder = ToHolder(gold ? step.goldPassReward : step.freePassReward, rewardHolder.get(),
                                         chestHolder.get());
            const std::string bg = setting ? (gold ? setting->battlePassSettings.goldenPassRewardBG
                                                   : setting->battlePassSettings.freePassRewardBG)
                                           : std::string();
            cell->UpdateView(bg, holder.GetRewardIcon(), holder.GetRewardText(), holder.isChest());
            cell->SetProperties(gold, i);
            // The cell remembers its menu, which CollectOne needs for redrawing it and for the
            // tooltip's parent.
            cell->Get().menu = menuEntity;
            (gold ? golds : frees).push_back(Ravi::Ecs::EntityProvider::EntityOf(*cellObject));
        }
    }
    // The line below step count a sits in the middle of the gap under the row of step a - 1.
    float spacing = 0, top = 0, rowHeight = 0;
    // Spacing and padding are read from the layout group, so a change to the template moves the
    // line and the scrolling along with the rows.
    if (const auto* group = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
        spacing = group->spacing();
        top = group->padding().top;
    }
    if (!rows.empty())
        if (auto* first = ProviderOf<BattlePassScrollItemProvider>(w, rows.front()))
            if (const engine::RectTransform* r = first->gameObject().rectTransform()) rowHeight = r->size().y;
    // Starts half a gap above the first row. With padding 20, header 100, spacing 10 and rows of
    // 190 this is 125 and the pitch is 200. The first row then spans 130 to 320, and 125 + 200 =
    // 325 is the middle of the gap below it.
    firstRowTop_ = top + headerHeight + spacing / 2;
    rowPitch_ = rowHeight + spacing;
    menu.rows = std::move(rows);
    menu.goldenPassItems = std::move(golds);
    menu.freePassItems = std::move(frees);
    // Drawn over the rows.
    if (engine::RectTransform* car = menu.car.Get()) car->gameObject().SetAsLastSibling();
}

void BattlePassUISystem::DrawStep(ecs::Entity menuEntity, int step, bool animate) {
    ecs::World& w = *world();
    const BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    const auto& record = dataManager->GameData.battlePassData;
    const auto i = static_cast<std::size_t>(step);
    // Compares with the last step shown, not the last one reached. With lastAnimatedLevel 3, steps
    // 0, 1 and 2 look unlocked, even if the player has reached step 5.
    const bool unlocked = step < record.lastAnimatedLevel;
    if (i < menu.rows.size())
        if (auto* row = ProviderOf<BattlePassScrollItemProvider>(w, menu.rows[i]))
            row->SetLevel(step, unlocked);
    // The order of the checks matters. A gold cell without the pass is locked whatever the step, a
    // collected cell shows its tick before it can look collectable, and only then does the
    // unlocked state count. The animate flag reaches only the unlocked look.
    const auto draw = [&](const std::vector<ecs::Entity>& cells, bool gold) {
        auto* cell = i < cells.size() ? ProviderOf<RewardItemProvider>(w, cells[i]) : nullptr;
        if (!cell) return;
        const auto& collected =
            gold ? record.collectedGoldenPassLevelIndexes : record.collectedFreePassLevelIndexes;
        if (gold && !record.hasGoldenPass)
            cell->SetLocked(true);
        else if (std::find(collected.begin(), collected.end(), step) != collected.end())
            cell->SetCollected();
        else if (unlocked)
            cell->SetUnlocked(animate);
        else
            cell->SetLocked(false);
    };
    draw(menu.goldenPassItems, true);
    draw(menu.freePassItems, false);
}

// Steps still to be animated look locked: everything is drawn at the last shown step.
void BattlePassUISystem::DrawCells(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    const BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    const auto& record = dataManager->GameData.battlePassData;
    // The separator of row i takes the unlocked sprite under the same rule as the step itself.
    // Cells are drawn without animation, so this can be called after any change without replaying
    // an unlock.
    for (std::size_t i = 0; i < menu.rows.size(); ++i) {
        if (auto* row = ProviderOf<BattlePassScrollItemProvider>(w, menu.rows[i]))
            row->SetSeparator(setting ? (static_cast<int>(i) < record.lastAnimatedLevel
                                             ? setting->battlePassSettings.unlockedSeparatorInside
                                             : setting->battlePassSettings.lockedSeparatorInside)
                                      : std::string());
        DrawStep(menuEntity, static_cast<int>(i), false);
    }
    // The panel is only ever hidden here, since a gold pass bought during the run stays with the
    // record until it is cleared.
    if (record.hasGoldenPass) {
        if (engine::GameObject* panel =
                w.GetPool<BattlePassMenuComponent>().Get(menuEntity).getGoldPassPanel.Get())
            panel->SetActive(false);
    }
}

// Sets the two backgrounds, the line and the car at the last shown step, then starts the unlock
// animation if the player has got further than that. Calling it again for an unchanged record
// gives the same picture.
void BattlePassUISystem::PlaceBackgrounds(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    engine::RectTransform* content = menu.scrollContent.Get();
    if (!content) return;
    // Rows may have just been instantiated, so the layout is rebuilt now. Otherwise the content
    // height read below could still be the old one.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const auto& record = dataManager->GameData.battlePassData;
    const float c = content->size().y;
    const int a = record.lastAnimatedLevel;
    // Distances are measured downwards from the content's top, while y grows upwards, so they are
    // negated when they become positions.
    const float ya = BoundaryY(a);
    // With the gold pass and every step shown, nothing is locked any more: no line, no locked part.
    const bool done = record.hasGoldenPass && a >= pass_->StepCount();
    if (engine::RectTransform* line = menu.lockedUnlockedBackgroundSeparator.Get())
        line->gameObject().SetActive(!done);
    // Both parts reach kOverscroll past their end of the ladder. With content of 5000 and the line
    // at 1125, the unlocked part is 1825 high and the locked part 4575, together the content plus
    // 700 at either end. When done, the unlocked part takes the whole 6400.
    SetHeight(menu.unlockedBackground, (done ? c + kOverscroll : ya) + kOverscroll);
    SetHeight(menu.lockedBackground, done ? 0 : c - ya + kOverscroll);
    SetY(menu.lockedUnlockedBackgroundSeparator, done ? -kOverscroll - c : -ya);
    SetY(menu.backgroundsContainer, done ? -kOverscroll - c : -ya);
    SetY(menu.car, -ya);
    if (engine::RectTransform* car = menu.car.Get()) car->gameObject().SetAsLastSibling();
    // The isAnimating_ check matters because this method also runs after a collect or a purchase;
    // a second start would set the running animation back to its first step.
    if (a < record.lastUnlockedBattlePassLevel && !isAnimating_) StartUnlockAnimation(menuEntity);
}

// Moves the line, backgrounds, car and scroll position from the last shown step to the reached
// one, while a float tween from a to l drives the steps themselves. Expects a < l, which the
// caller checks. Without settings there are no durations, so nothing starts.
void BattlePassUISystem::StartUnlockAnimation(ecs::Entity menuEntity) {
    if (!setting) return;
    ecs::World& w = *world();
    BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    engine::RectTransform* content = menu.scrollContent.Get();
    // The menu's game object is needed to link the driving tween to it, so that the tween does not
    // outlive the menu.
    auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
    engine::GameObject* menuObject = links.Has(menuEntity) ? links.Get(menuEntity).object.Get() : nullptr;
    if (!content || !menuObject) return;
    const auto& record = dataManager->GameData.battlePassData;
    const auto& s = setting->battlePassSettings;
    const int a = record.lastAnimatedLevel, l = record.lastUnlockedBattlePassLevel;
    const float c = content->size().y, ya = BoundaryY(a), yl = BoundaryY(l);
    // The time grows with the number of steps: at 0.5 seconds per step, three new steps take 1.5
    // seconds after the delay.
    const float t = s.animDurationPerStep * static_cast<float>(l - a), d = s.animDelay;
    // Reaching the end with the gold pass, the line runs on past the ladder's end at the same speed.
    const bool finishing = record.hasGoldenPass && l >= pass_->StepCount();
    const float lineEnd = finishing ? -kOverscroll - c : -yl;
    // Stretches the time by the longer way. If the steps cover 400 in 1 second and the line has to
    // travel 1200 to its end past the ladder, it gets 3 seconds. lineEnd is negative and ya
    // positive, so their sum is the distance. The ya != yl check avoids a division by zero.
    const float lineTime = finishing && ya != yl ? t * std::abs(lineEnd + ya) / std::abs(ya - yl) : t;

    // Begins the scroll at the last shown step, so the player sees the ladder move on from where
    // it was left.
    content->anchoredPosition.y = CentredScroll(menu, a);
    isAnimating_ = true;
    // Blocks input to the menu until FinishUnlock turns it back on, so nothing is collected while
    // cells are changing.
    if (engine::CanvasGroup* g = menu.canvasGroup.Get()) g->interactable = false;
    tweens_.clear();
    // The heights use lineTime, the same as the line, so the edge between the backgrounds stays on
    // the line all the way.
    const auto heightTo = [&](const engine::Handle<engine::RectTransform>& r, float height) {
        if (engine::RectTransform* rect = r.Get())
            tweens_.push_back(
                engine::Tweens::SizeDelta(*rect, {rect->sizeDelta.x, height}, lineTime).SetDelay(d));
    };
    // Stores the tween for EndAnimation and also returns it, so the line can be given a
    // completion. A missing part yields an empty tween.
    const auto moveTo = [&](engine::RectTransform* rect, float y, float seconds) -> engine::Tween {
        if (!rect) return {};
        engine::Tween tween =
            engine::Tweens::AnchorPos(*rect, {rect->anchoredPosition.x, y}, seconds).SetDelay(d);
        tweens_.push_back(tween);
        return tween;
    };
    heightTo(menu.unlockedBackground, (finishing ? c + kOverscroll : yl) + kOverscroll);
    heightTo(menu.lockedBackground, finishing ? 0 : c - yl + kOverscroll);
    // The completion captures the handle and not a raw pointer, because the line may be destroyed
    // before the tween ends.
    engine::Handle<engine::RectTransform> line = menu.lockedUnlockedBackgroundSeparator;
    engine::Tween lineTween = moveTo(line.Get(), lineEnd, lineTime);
    if (finishing)
        lineTween.OnComplete([line] {
            if (engine::RectTransform* r = line.Get()) r->gameObject().SetActive(false);
        });
    moveTo(menu.backgroundsContainer.Get(), lineEnd, lineTime);
    // The car and the scroll use t and stop at the reached step, even when the line runs on past
    // the ladder's end.
    moveTo(menu.car.Get(), -yl, t);
    moveTo(content, CentredScroll(menu, l), t);
    // The float is the step count being shown. OnUnlockValue reacts when it passes a whole number,
    // and its completion ends the animation at t, which can be before a finishing line has left
    // the ladder.
    tweens_.push_back(engine::Tweens::Float(static_cast<float>(a), static_cast<float>(l), t,
                                            [this, menuEntity](float v) { OnUnlockValue(menuEntity, v); })
                          .SetDelay(d)
                          .SetLink(*menuObject)
                          .OnComplete([this, menuEntity] { FinishUnlock(menuEntity); }));
    // The separator of the first new row starts to fill after the common delay; those of the
    // following rows are started by OnUnlockValue.
    FillSeparator(menuEntity, a, d);
}

// Called with each value of the driving tween and does nothing between whole steps. Going from 2
// to 4, the value 3 sets lastAnimatedLevel to 3 and shows step index 2; the value 4 then shows
// step index 3.
void BattlePassUISystem::OnUnlockValue(ecs::Entity menuEntity, float value) {
    ecs::World& w = *world();
    // The tween can still deliver a value when the menu entity is already gone.
    if (!w.IsAlive(menuEntity) || !w.GetPool<BattlePassMenuComponent>().Has(menuEntity)) return;
    auto& record = dataManager->GameData.battlePassData;
    const int a = record.lastAnimatedLevel, l = record.lastUnlockedBattlePassLevel;
    if (value < static_cast<float>(a + 1)) return;
    // Starts the next row's separator unless this was the last new step. isAnimating_ is already
    // false when EndAnimation completes the tweens, so skipping ahead starts no new fills.
    if (a + 1 != l && isAnimating_) FillSeparator(menuEntity, a + 1, 0);
    // Each step shown is saved, so a menu closed or a game stopped midway goes on from there.
    record.lastAnimatedLevel = std::min(l, static_cast<int>(std::floor(value)));
    dataManager->Save();
    // If the value jumped over several steps, only the last of them is drawn here; the DrawCells
    // in FinishUnlock catches up on the others.
    const int step = record.lastAnimatedLevel - 1;
    const auto& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    if (step >= 0 && static_cast<std::size_t>(step) < menu.rows.size()) DrawStep(menuEntity, step, true);
}

// Fills one row's separator from empty to full in the unlocked look, over the time of one step.
void BattlePassUISystem::FillSeparator(ecs::Entity menuEntity, int row, float delay) {
    ecs::World& w = *world();
    const BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    // The row index is also the step count shown so far, so it can equal the number of rows at the
    // ladder's end, where no separator is left to fill.
    if (row < 0 || static_cast<std::size_t>(row) >= menu.rows.size() || !setting) return;
    auto* item = ProviderOf<BattlePassScrollItemProvider>(w, menu.rows[static_cast<std::size_t>(row)]);
    engine::Image* image = item ? item->Get().separatorInside.Get() : nullptr;
    if (!image) return;
    // The fill can start after a delay, so the callback holds a handle and tests it again. The
    // sprite pointer leads into the settings, which therefore have to stay loaded for as long as
    // the sequence runs.
    engine::Handle<engine::Image> target = image;
    const std::string* sprite = &setting->battlePassSettings.unlockedSeparatorInside;
    engine::Sequence fill = engine::Tweens::NewSequence();
    if (delay > 0) fill.AppendInterval(delay);
    // The sprite is swapped only when the fill begins. Done earlier, the separator would lose its
    // locked look during the delay.
    fill.AppendCallback([target, sprite] {
        if (engine::Image* i = target.Get()) {
            i->image = *sprite;
            i->fillAmount = 0;
        }
    });
    fill.Append(engine::Tweens::Fill(*image, 1, setting->battlePassSettings.animDurationPerStep));
    fill.SetLink(*image);
    // Kept with the other tweens, so a tap that ends the animation also completes this fill.
    tweens_.push_back(fill);
}

void BattlePassUISystem::FinishUnlock(ecs::Entity menuEntity) {
    // The flag and the list are reset before the menu is checked, so a menu that has vanished
    // cannot leave the system stuck in its animating state.
    isAnimating_ = false;
    tweens_.clear();
    ecs::World& w = *world();
    if (!w.IsAlive(menuEntity) || !w.GetPool<BattlePassMenuComponent>().Has(menuEntity)) return;
    auto& record = dataManager->GameData.battlePassData;
    // Sets the shown step to the reached one outright, whatever the last tween value was, and
    // saves it, so the next menu does not replay these steps.
    record.lastAnimatedLevel = record.lastUnlockedBattlePassLevel;
    dataManager->Save();
    if (engine::CanvasGroup* g = w.GetPool<BattlePassMenuComponent>().Get(menuEntity).canvasGroup.Get())
        g->interactable = true;
    // Redraws the whole ladder, which corrects steps that a fast or skipped animation passed over.
    DrawCells(menuEntity);
}

// Jumps the running animation to its end state and does nothing when no tween is held. Used by a
// tap, by a purchase and by closing the menu.
void BattlePassUISystem::EndAnimation() {
    if (tweens_.empty()) return;
    // Swapped out first: the completions run the end of the animation, which may start no more.
    std::vector<engine::Tween> running;
    running.swap(tweens_);
    // Cleared before the completions run, because OnUnlockValue checks it before starting further
    // separators.
    isAnimating_ = false;
    // Runs over the local list, since a completion reaches FinishUnlock and that clears tweens_.
    for (engine::Tween& t : running)
        t.Kill(true);
}

void BattlePassUISystem::InitMenu(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.battlePassData;
    // Fixed for the life of this menu: collecting, the collect-all button and closing all ask
    // whether the menu was opened for a finished run.
    initialStatus_ = status_;
    Ravi::Ecs::SendEvent(w, BattlePassOpenedEvent{});
    // The flag is saved as soon as the window is scheduled, not when it appears, so leaving the
    // menu during the delay does not bring the info up again next time.
    if (!record.shownBattlePassInfo) {
        w.GetPool<Ravi::OpenInfoWindowComponent>().Set(menuEntity, {kInfoWindowDelay});
        record.shownBattlePassInfo = true;
        dataManager->Save();
    }
    BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    if (engine::Transform* parent = menu.parent.Get()) parent->gameObject().SetActive(true);
    SetButton(menu.closeButton, true);
    // A request for BattlePassProgressionSystem, which writes the win counter and the bar.
    w.GetPool<UpdateBattlePassProgressionBarComponent>().Set(menuEntity, {});
    SetButton(menu.activateGoldPassButton, !record.hasGoldenPass);
    if (engine::Text* t = menu.goldChestInfoText.Get())
        t->text = std::to_string(record.collectedCoinsAfterFinishingBattlePass);
    // Rows first, since DrawCells walks the lists that BuildRows stores in the menu.
    BuildRows(menuEntity);
    DrawCells(menuEntity);
    SetCollectAllButton(w.GetPool<BattlePassMenuComponent>().Get(menuEntity));
    const int l = record.lastUnlockedBattlePassLevel;
    // Shown further than reached (a record from elsewhere): nothing to animate back.
    if (record.lastAnimatedLevel > l) {
        record.lastAnimatedLevel = l;
        dataManager->Save();
        DrawCells(menuEntity);
    }
    // This may start the unlock animation, which sets and moves the scroll position itself. The
    // scroll is therefore set below only when nothing is left to animate.
    PlaceBackgrounds(menuEntity);
    if (record.lastAnimatedLevel == l) {
        auto& view = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
        if (engine::RectTransform* content = view.scrollContent.Get())
            content->anchoredPosition.y = CentredScroll(view, l);
    }
    // Everything from here on belongs to the final collection screen of a finished run.
    if (initialStatus_ != GameEventStatus::Finished) return;
    Ravi::Ecs::SendEvent(w, BattlePassEndedEvent{{}, l - 1, record.collectedCoinsAfterFinishingBattlePass});
    // The final collection screen cannot be closed while anything is left to take.
    const auto& view = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
    SetButton(view.closeButton, !record.BattlePassHasUncollectedRewards() &&
                                    record.collectedCoinsAfterFinishingBattlePass <= 0);
    // On a finished run the pass is sold only through the end offer, so the normal button goes.
    // The offer comes at once if nothing is left to collect; otherwise CollectAll schedules it.
    if (l >= pass_->winsRequiredToOfferGoldPass && !record.hasGoldenPass) {
        SetButton(view.activateGoldPassButton, false);
        if (!record.BattlePassHasUncollectedRewards()) ShowEndOffer();
    }
}

// Handles one cell for a single tap as well as for collect-all. A tap on a locked cell is answered
// with a tooltip, while collect-all passes over such cells silently.
void BattlePassUISystem::CollectOne(ecs::Entity cellEntity, bool isCollectAll) {
    ecs::World& w = *world();
    RewardItemComponent& cell = w.GetPool<RewardItemComponent>().Get(cellEntity);
    auto& record = dataManager->GameData.battlePassData;
    const int i = cell.battlePassLevel;
    const bool gold = cell.rewardType == RewardType::Golden;
    const auto& list = gold ? record.collectedGoldenPassLevelIndexes : record.collectedFreePassLevelIndexes;
    // A cell already taken ends here, so a repeated request pays nothing.
    if (std::find(list.begin(), list.end(), i) != list.end()) return;
    engine::Vec3 at{};
    if (engine::Image* bg = cell.backgroundImage.Get())
        at = bg->transform().position() + engine::Vec3{0, kTooltipLift, 0};
    const int l = record.lastUnlockedBattlePassLevel;
    // Gold cells need the pass first. The text depends on whether the step is still locked too, so
    // the player learns of both conditions at once.
    if (gold && !record.hasGoldenPass) {
        if (!isCollectAll && setting)
            Tooltip(i > l - 1 ? setting->battlePassSettings.goldenPassAndLevelLockedRewardTooltipText
                              : setting->battlePassSettings.goldenPassLockedRewardTooltipText,
                    at, {}, gold, cell.menu);
        return;
    }
    // Steps count from 1 and cells from 0: with 3 steps reached, cells 0 to 2 are open. This uses
    // the step reached, not the one shown by the animation.
    if (i > l - 1) {
        if (!isCollectAll && setting)
            Tooltip(setting->battlePassSettings.lockedRewardTooltipText, at, {}, gold, cell.menu);
        return;
    }
    // At the end only collect-all collects.
    if (!isCollectAll && initialStatus_ == GameEventStatus::Finished) return;
    if (i >= pass_->StepCount()) return;
    // Copied now because cell refers into a component pool, and the calls below may change pools.
    const ecs::Entity menu = cell.menu;
    // Marking comes before paying, and a refusal stops the payout, so one cell cannot be paid
    // twice.
    if (!dataManager->BattlePass().MarkCollected(
            gold ? Ravi::BattlePassTrack::Golden : Ravi::BattlePassTrack::Free, i))
        return;
    // Sent for single taps only; collect-all has already sent its own event with the count.
    if (!isCollectAll) Ravi::Ecs::SendEvent(w, BattlePassRewardCollectedEvent{{}, i});
    const auto& step = pass_->battlePassDataList[static_cast<std::size_t>(i)];
    const auto holder =
        ToHolder(gold ? step.goldPassReward : step.freePassReward, rewardHolder.get(), chestHolder.get());
    // A chest goes to the reward popup on a new entity, with its lines inside, after the collected
    // mark is saved. A single item is added directly.
    if (holder.isChest()) {
        dataManager->Save();
        w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(w.CreateEntity(),
                                                                  {holder.chest, holder.chestRewards});
    } else if (holder.rewardData.reward) {
        // The index and the item in one save.
        dataManager->Items().AddItem(holder.rewardData.reward->type, holder.rewardData.rewardAmount, "");
    } else {
        dataManager->Save();
    }
    // The menu is looked up again before it is redrawn, as it may have closed since the cell was
    // tapped.
    if (w.IsAlive(menu) && w.GetPool<BattlePassMenuComponent>().Has(menu)) {
        SetCollectAllButton(w.GetPool<BattlePassMenuComponent>().Get(menu));
        PlaceBackgrounds(menu);
        DrawCells(menu);
    }
}

// Puts a collect request on the cells and leaves the paying to CollectOne. On a finished run it
// also hands out the banked coins and schedules how the event ends.
void BattlePassUISystem::CollectAll(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.battlePassData;
    // Counted before the requests are handled, so the event carries the number of rewards that
    // were waiting.
    Ravi::Ecs::SendEvent(w, CollectAllClickedEvent{{}, record.GetCollectableCount()});
    {
        const BattlePassMenuComponent& menu = w.GetPool<BattlePassMenuComponent>().Get(menuEntity);
        // Cells are marked without checking their state; CollectOne drops those that are locked or
        // already taken.
        for (ecs::Entity e : menu.freePassItems)
            if (w.IsAlive(e)) w.GetPool<BattlePassRewardCollectComponent>().Set(e, {true});
        for (ecs::Entity e : menu.goldenPassItems)
            if (w.IsAlive(e)) w.GetPool<BattlePassRewardCollectComponent>().Set(e, {true});
        SetCollectAllButton(menu);
    }
    PlaceBackgrounds(menuEntity);
    DrawCells(menuEntity);
    if (initialStatus_ != GameEventStatus::Finished) return;
    // The banked coins belong to holders of the gold pass and are handed out once, which
    // collectedGoldCoinChest records. Players without the pass see them in the end offer instead.
    if (record.collectedCoinsAfterFinishingBattlePass > 0 && record.hasGoldenPass &&
        !record.collectedGoldCoinChest) {
        const Reward::ChestSO* chest = chestHolder ? chestHolder->Get(Reward::ChestType::Pink) : nullptr;
        const Reward::RewardSO* coin = rewardHolder ? rewardHolder->Get(Ravi::ItemType::Coin) : nullptr;
        const std::vector<Reward::RewardData> coins{{coin, record.collectedCoinsAfterFinishingBattlePass}};
        // The pink chest is the preferred look. Without its asset the same coins go to the popup
        // without a chest.
        if (coin && chest)
            w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(w.CreateEntity(), {chest, coins});
        else if (coin)
            w.GetPool<ui::RewardPopupRequestComponent>().Set(w.CreateEntity(), {coins});
        else
            engine::Log::Error("BattlePass: no coin reward asset; the banked coins cannot be shown");
        record.collectedGoldCoinChest = true;
        dataManager->Save();
        SetCollectAllButton(w.GetPool<BattlePassMenuComponent>().Get(menuEntity));
    }
    // Below the offer threshold, or with the pass already owned, there is nothing to sell and the
    // event closes. With a threshold of 5, reaching step 3 closes it after 0.2 seconds, while step
    // 8 without the pass brings the offer after 0.5.
    const bool close =
        record.lastUnlockedBattlePassLevel < pass_->winsRequiredToOfferGoldPass || record.hasGoldenPass;
    w.GetPool<BattlePassDelayedEndComponent>().Set(
        menuEntity, {close ? kCloseAfterCollectAll : kOfferAfterCollectAll, !close});
}

// Opens the offer window in the menu and fills it with what the pass would pay for this run: the
// gold rewards of the steps reached plus the banked coins.
void BattlePassUISystem::ShowEndOffer() {
    const auto& record = dataManager->GameData.battlePassData;
    if (record.lastUnlockedBattlePassLevel < pass_->winsRequiredToOfferGoldPass &&
        !record.BattlePassHasUncollectedRewards())
        return;
    const auto& prefab = prefabHolder->battlePassPrefabs.battlePassOfferWindowPrefab;
    // One offer at a time; both InitMenu and the delayed end can ask for it.
    if (!prefab || !offers.IsEmpty()) return;
    const auto contents =
        ToRewardData(EndOfferContents(pass_->battlePassDataList, record.lastUnlockedBattlePassLevel,
                                      record.collectedCoinsAfterFinishingBattlePass),
                     rewardHolder.get());
    menus.ForEach([&](ecs::Entity menuEntity, BattlePassMenuComponent& menu) {
        engine::GameObject* window = prefab->Instantiate(menu.parent.Get());
        auto* offer = window ? window->GetComponent<BattlePassOfferWindowProvider>() : nullptr;
        if (!offer) return;
        offer->Get().battlePassMenuEntity = menuEntity;
        engine::Transform* container = offer->Get().goldPassOfferWindowRewardsContainer.Get();
        const auto& display = prefabHolder->tooltipPrefabs.tooltipRewardDisplayPrefab;
        // The window stays open without its reward list when the container or the display template
        // is missing; the buy and close buttons do not depend on them.
        if (!container || !display) return;
        for (const auto& line : contents)
            if (engine::GameObject* o = display->Instantiate(container))
                if (auto* view = o->GetComponent<ui::TooltipRewardDisplayProvider>())
                    view->SetView(line, kOfferRewardHeight);
        // The fitter has to run before sizeDelta is read below, as the scale is worked out from
        // the fitted size.
        if (auto* fitter = container->gameObject().GetComponent<ui::FlowLayoutFitter>()) fitter->AdjustSize();
        // A long gold track is shown smaller rather than past the window's edges.
        if (const engine::RectTransform* rect = container->gameObject().rectTransform()) {
            const engine::Vec2 size = rect->sizeDelta;
            // An empty or unmeasured container is left alone, which also avoids dividing by zero.
            if (size.x > 0 && size.y > 0) {
                // The tighter side decides, and 1 as the upper limit means a short list is not
                // enlarged. A container of 840 by 300 gives 0.5 from the width and 0.67 from the
                // height, so it is scaled to 0.5.
                const float k = std::min({1.f, kOfferRewardsBox.x / size.x, kOfferRewardsBox.y / size.y});
                container->SetLocalScale({k, k, 1});
            }
        }
    });
}

void BattlePassUISystem::CloseMenu(ecs::Entity menuEntity) {
    ecs::World& w = *world();
    // Done while the menu entity still exists, so the completions can save the last shown step and
    // find the menu they draw.
    EndAnimation();
    // Closing the menu of a finished run ends the event; in a running event only the window goes
    // away.
    if (initialStatus_ == GameEventStatus::Finished) CloseEvent();
    // Asks the home handler to redraw the badge and the bar, since rewards may have been collected
    // in the menu.
    w.GetPool<BattlePassUpdateIconComponent>().Add(w.CreateEntity());
    w.GetPool<DestroyComponent>().Set(menuEntity, {0.f});
    Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
}

// Handles the requests in a fixed order: closing, opening, purchase data, setup, collect-all,
// single collects, question marks, store purchases, tap to skip, then the delayed windows. Each
// group is first gathered into a list and handled after the query, because the handlers add and
// remove components that the queries run over.
void BattlePassUISystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder || !pass_) return;
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    auto& record = dataManager->GameData.battlePassData;
    std::vector<ecs::Entity> list;

    closing.ForEach([&](ecs::Entity e, BattlePassMenuComponent&, Ravi::GameEventCloseWindowComponent&) {
        // A menu already being destroyed is skipped, so it is not closed a second time.
        if (!destroy.Has(e)) list.push_back(e);
    });
    for (ecs::Entity e : list) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);
        CloseMenu(e);
    }

    if (Ravi::Ecs::HasEvent<BattlePassIconClickEvent>(w)) RequestMenu(Ravi::Ecs::PopupRequestType::TempOpen);

    list.clear();
    purchased.ForEach([&](ecs::Entity e, BattlePassMenuComponent&, BattlePassPurchaseDataUpdatedComponent&) {
        list.push_back(e);
    });
    for (ecs::Entity e : list) {
        w.GetPool<BattlePassPurchaseDataUpdatedComponent>().Remove(e);
        // Winning steps through a purchase also changes the wins shown in the menu, so the
        // progress bar is asked to redraw.
        w.GetPool<UpdateBattlePassProgressionBarComponent>().Set(e, {});
        // The new steps of an ultimate unlock at once.
        EndAnimation();
        record.lastAnimatedLevel = record.lastUnlockedBattlePassLevel;
        dataManager->Save();
        const auto& menu = w.GetPool<BattlePassMenuComponent>().Get(e);
        SetButton(menu.activateGoldPassButton, false);
        SetCollectAllButton(menu);
        PlaceBackgrounds(e);
        DrawCells(e);
    }

    list.clear();
    inits.ForEach(
        [&](ecs::Entity e, BattlePassMenuComponent&, InitBattlePassPopUpComponent&) { list.push_back(e); });
    for (ecs::Entity e : list) {
        w.GetPool<InitBattlePassPopUpComponent>().Remove(e);
        InitMenu(e);
    }

    list.clear();
    collectAll.ForEach(
        [&](ecs::Entity e, BattlePassMenuComponent&, BattlePassCollectAllComponent&) { list.push_back(e); });
    for (ecs::Entity e : list) {
        w.GetPool<BattlePassCollectAllComponent>().Remove(e);
        CollectAll(e);
    }

    std::vector<std::pair<ecs::Entity, bool>> cells;
    // Comes after collect-all, whose cell requests are the ones gathered here, together with
    // single taps.
    collects.ForEach([&](ecs::Entity e, RewardItemComponent&, BattlePassRewardCollectComponent& c) {
        cells.emplace_back(e, c.isCollectAll);
    });
    for (auto [e, all] : cells) {
        w.GetPool<BattlePassRewardCollectComponent>().Remove(e);
        CollectOne(e, all);
    }

    list.clear();
    questions.ForEach([&](ecs::Entity e, RewardItemComponent& cell, QuestionMarkClickComponent& q) {
        list.push_back(e);
        // The clamp keeps the index inside the ladder whatever level the cell carries; it needs at
        // least one step, and Validate asks for two.
        const auto& step = pass_->battlePassDataList[static_cast<std::size_t>(
            std::clamp(cell.battlePassLevel, 0, pass_->StepCount() - 1))];
        const bool gold = cell.rewardType == RewardType::Golden;
        const auto holder =
            ToHolder(gold ? step.goldPassReward : step.freePassReward, rewardHolder.get(), chestHolder.get());
        // Passing no text makes this a reward tooltip, which shows the chest's lines beside the
        // cell.
        Tooltip({}, q.questionMarkPosition, holder.chestRewards, gold, cell.menu);
    });
    for (ecs::Entity e : list)
        w.GetPool<QuestionMarkClickComponent>().Remove(e);

    for (const services::IAPPurchaseEvent& bought : Ravi::Ecs::ListenEvent<services::IAPPurchaseEvent>(w)) {
        if (!IsGoldPass(bought.productId)) continue;
        // A pending reward stored under this transaction's id means that the purchase granted the
        // offer's contents.
        const Ravi::PendingReward* offerGrant = FindPending(dataManager->GameData, bought.transactionID);
        // Without such a grant it still counts as the offer if the menu carries the offer tag and
        // the run is no longer started. Any other gold pass purchase is one for the running event.
        const bool fromOffer = offerGrant || (!offerTagged.IsEmpty() && !record.isStarted);
        if (fromOffer) {
            if (offerGrant) {
                ui::RewardPopupRequestComponent popup;
                // Copied from the pending reward before the popup is created, so the popup does
                // not depend on the record's list. The transaction id goes with it and ties the
                // popup to that pending reward.
                std::vector<Ravi::PendingItem> items = offerGrant->items;
                popup.rewardDataList = ToRewardData(items, rewardHolder.get());
                popup.pendingId = bought.transactionID;
                w.GetPool<ui::RewardPopupRequestComponent>().Set(w.CreateEntity(), std::move(popup));
            }
            // Only requests the closing; the closing query near the top of OnUpdate carries it out
            // in a later update. CloseEvent below clears the run right away.
            menus.ForEach([&](ecs::Entity e, BattlePassMenuComponent&) {
                w.GetPool<Ravi::GameEventCloseWindowComponent>().Set(e, {});
            });
            Ravi::Ecs::SendEvent(w, BattlePassGoldPassOfferPurchasedEvent{});
            CloseEvent();
            continue;
        }
        // A purchase during the run keeps the menu open: the offer button goes, and the
        // backgrounds and cells are drawn again with the gold track open.
        list.clear();
        menus.ForEach([&](ecs::Entity e, BattlePassMenuComponent& menu) {
            SetButton(menu.activateGoldPassButton, false);
            list.push_back(e);
        });
        for (ecs::Entity e : list) {
            PlaceBackgrounds(e);
            DrawCells(e);
        }
    }

    // A tap anywhere skips the animation to its end. The menu's own buttons do not react during
    // it, as its canvas group is switched off.
    if (isAnimating_ && inputData && inputData->mouseButtonDown) EndAnimation();

    std::vector<std::pair<ecs::Entity, bool>> ended;
    delayedEnds.ForEach([&](ecs::Entity e, BattlePassMenuComponent&, BattlePassDelayedEndComponent& d) {
        // Counts down the end scheduled by CollectAll. An end that falls due is gathered with its
        // choice, then either opens the offer or closes the menu and the event.
        d.delay -= deltaTime;
        if (d.delay <= 0) ended.emplace_back(e, d.showOffer);
    });
    for (auto [e, offer] : ended) {
        w.GetPool<BattlePassDelayedEndComponent>().Remove(e);
        if (offer) {
            ShowEndOffer();
        } else {
            menus.ForEach([&](ecs::Entity m, BattlePassMenuComponent&) {
                w.GetPool<Ravi::GameEventCloseWindowComponent>().Set(m, {});
            });
            CloseEvent();
        }
    }

    list.clear();
    infoClosing.ForEach([&](ecs::Entity e, FullScreenInfoWindowComponent&,
                            Ravi::GameEventCloseWindowComponent&) { list.push_back(e); });
    for (ecs::Entity e : list) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);
        if (!destroy.Has(e)) destroy.Set(e, {0.f});
    }
    // The info window of the first opening waits for the menu to show first.
    list.clear();
    infoDelays.ForEach([&](ecs::Entity e, BattlePassMenuComponent&, Ravi::OpenInfoWindowComponent& info) {
        // The update that brings the delay to zero or below does not open the window yet; the one
        // after it does.
        if (info.delay > 0)
            info.delay -= deltaTime;
        else
            list.push_back(e);
    });
    for (ecs::Entity e : list) {
        w.GetPool<Ravi::OpenInfoWindowComponent>().Remove(e);
        if (const auto& prefab = prefabHolder->battlePassPrefabs.fullScreenInfoWindowPrefab)
            prefab->Instantiate(w.GetPool<BattlePassMenuComponent>().Get(e).parent.Get());
    }

    list.clear();
    areYouSure.ForEach(
        [&](ecs::Entity e, BattlePassMenuComponent&, OpenAreYouSureWindowComponent&) { list.push_back(e); });
    for (ecs::Entity e : list) {
        w.GetPool<OpenAreYouSureWindowComponent>().Remove(e);
        const auto& prefab = prefabHolder->battlePassPrefabs.areYouSureWindowPrefab;
        if (!prefab) continue;
        engine::GameObject* window =
            prefab->Instantiate(w.GetPool<BattlePassMenuComponent>().Get(e).parent.Get());
        // The question window is told which menu it belongs to, so its answer can find the way
        // back.
        if (auto* sure = window ? window->GetComponent<AreYouSureWindowProvider>() : nullptr)
            sure->Get().battlePassMenuEntity = e;
    }
}

// ---- BattlePassProgressionSystem ----

void BattlePassProgressionSystem::OnUpdate(float) {
    if (!dataManager) return;
    const BattlePass* pass = FindBattlePass(holder.get());
    std::vector<ecs::Entity> done;
    const auto& record = dataManager->GameData.battlePassData;
    updates.ForEach(
        [&](ecs::Entity e, BattlePassMenuComponent& menu, UpdateBattlePassProgressionBarComponent&) {
            // Noted before the pass is checked, so the request is removed even when there is no
            // pass to draw.
            done.push_back(e);
            if (!pass) return;
            const int l = record.lastUnlockedBattlePassLevel;
            SetText(menu.nextLevelText, std::to_string(l));
            // With the last step reached there is no next one to show, so the whole progress part
            // is hidden and only the step number is written.
            const bool last = l >= pass->StepCount();
            if (engine::GameObject* parent = menu.progressionParent.Get()) parent->SetActive(!last);
            if (last) return;
            // At least 1, as the bar divides by it. With 2 wins of 5 the text reads 2/5 and the
            // bar fills to 0.4.
            const int r = std::max(1, pass->GetRequiredWins(l + 1));
            SetText(menu.progressionText,
                    std::to_string(record.winCountAtCurrentBattlePassLevel) + "/" + std::to_string(r));
            if (engine::Image* bar = menu.progressionBar.Get())
                bar->fillAmount = std::clamp(static_cast<float>(record.winCountAtCurrentBattlePassLevel) /
                                                 static_cast<float>(r),
                                             0.f, 1.f);
        });
    for (ecs::Entity e : done)
        world()->GetPool<UpdateBattlePassProgressionBarComponent>().Remove(e);
}

// ---- BattlePassOfferWindowSystem ----

void BattlePassOfferWindowSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    std::vector<ecs::Entity> done;
    closing.ForEach(
        [&](ecs::Entity e, BattlePassOfferWindowComponent&, Ravi::GameEventCloseWindowComponent&) {
            done.push_back(e);
            if (!destroy.Has(e)) destroy.Set(e, {0.f});
        });
    for (ecs::Entity e : done)
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);
    done.clear();
    buys.ForEach(
        [&](ecs::Entity e, BattlePassOfferWindowComponent& offer, BattlePassClickedOfferPurchaseComponent&) {
            done.push_back(e);
            // Tags the menu, not the offer window, because the UI system looks for the tag on
            // menus when the purchase event arrives.
            if (w.IsAlive(offer.battlePassMenuEntity))
                w.GetPool<BattlePassPurchaseFromOfferTagComponent>().Set(offer.battlePassMenuEntity, {});
            // Saved before the store is asked, so the purchase grants the offer even after a kill.
            if (dataManager) {
                dataManager->GameData.battlePassData.goldPassOfferPending = true;
                dataManager->Save();
            }
            // The offer sells the regular gold pass product; goldPassOfferPending is what sets
            // this purchase apart from a normal one.
            if (iapManager) iapManager->BuyProduct(IAPProductID::knot_gold_pass);
        });
    for (ecs::Entity e : done)
        w.GetPool<BattlePassClickedOfferPurchaseComponent>().Remove(e);
}

// ---- BattlePassHomeScreenHandlerSystem ----

bool BattlePassHomeScreenHandlerSystem::ShouldSpawnNotificationParticle() const {
    return dataManager && dataManager->GameData.battlePassData.spawnParticleWhenReturnedToHomeScreen;
}

void BattlePassHomeScreenHandlerSystem::UpdateCollectableDisplayCount() {
    if (dataManager) dataManager->BattlePass().UpdateCollectableDisplayCount();
}

// Draws the stored display count and not the live one. The two differ while a won level is still
// flying to the icon, so the badge changes when the particle lands. It is hidden at 0 and on a
// locked event.
void BattlePassHomeScreenHandlerSystem::DrawBadge() {
    const int count = dataManager->GameData.battlePassData.collectableDisplayCount;
    icons.ForEach([&](ecs::Entity, BattlePassIconComponent& icon) {
        SetText(icon.collectableNotificationTMP, std::to_string(count));
        if (engine::GameObject* badge = icon.collectableNotificationParent.Get())
            badge->SetActive(count > 0 && !locked_);
    });
}

void BattlePassHomeScreenHandlerSystem::PoseBars(float fill) {
    icons.ForEach([&](ecs::Entity, BattlePassIconComponent& icon) { icon.SetFill(fill); });
}

void BattlePassHomeScreenHandlerSystem::OnAwake() {
    if (!dataManager) return;
    events.ForEach([&](ecs::Entity, BattlePassComponent&, Ravi::GameEventStatusComponent& status) {
        locked_ = status.status == GameEventStatus::Locked;
    });
    const BattlePass* pass = FindBattlePass(holder.get());
    if (!pass) return;
    world()->Commit();
    // Poses the bar without the pending win, so that the particle's arrival has something to fill.
    PoseBars(IconBarFill(*pass, dataManager->GameData.battlePassData, true));
    // With a win still to fly, the old count stays on the badge until Arrived refreshes it.
    if (!ShouldSpawnNotificationParticle()) UpdateCollectableDisplayCount();
    DrawBadge();
}

// Starts the particle from each icon's spawn point to the icon, on the event canvas. The bar and
// badge move only when it lands, in Arrived.
void BattlePassHomeScreenHandlerSystem::FlyWin() {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.battlePassData;
    // Banked coins mean that the ladder is complete, so further wins fly as coins and not as fuel.
    const bool coins = record.collectedCoinsAfterFinishingBattlePass > 0;
    // The particle shows what the win banked: one win, or the coins of one win after the last step.
    const int count = coins && setting ? setting->battlePassSettings.coinRewardPerWinAfterBattlePassEnds : 1;
    bool flying = false;
    if (setting && prefabHolder)
        canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
            engine::Transform* parent = canvas.particleParent.Get();
            if (!parent) return;
            icons.ForEach([&](ecs::Entity e, BattlePassIconComponent& icon) {
                auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
                engine::GameObject* iconObject = links.Has(e) ? links.Get(e).object.Get() : nullptr;
                engine::Transform* from = icon.particleSpawnPoint.Get();
                // The flight needs both its start point and the icon to land on; an icon lacking
                // either is skipped.
                if (!iconObject || !from) return;
                engine::GameObject* particle = Ravi::GameEventKit::StartIconFlight(
                    w, prefabHolder->battlePassPrefabs.homeScreenParticle, *parent, from->position(),
                    iconObject->transform(), Ravi::GameEventType::BattlePass, count,
                    setting->gameEventSettings);
                if (!particle) return;
                flying = true;
                if (auto* look = particle->GetComponent<BattlePassHomeScreenParticleProvider>())
                    look->ShowLook(coins);
            });
        });
    // Cleared and saved whether or not a particle started, so the same win does not fly again on
    // the next visit.
    record.spawnParticleWhenReturnedToHomeScreen = false;
    dataManager->Save();
    // With nothing in the air no arrival will come, so the icon is asked to show its final state
    // straight away.
    if (!flying) {
        w.GetPool<BattlePassUpdateIconComponent>().Add(w.CreateEntity());
    }
}

// Works out the bar's start and end again, as FlyWin has already cleared the pending flag that
// IconBarFill relies on. With 2 wins of 5 the bar runs from 0.2 to 0.4. With 0 wins after a
// finished step of 4, it runs from 0.75 to 1 and the badge moves too.
void BattlePassHomeScreenHandlerSystem::Arrived() {
    ecs::World& w = *world();
    const BattlePass* pass = FindBattlePass(holder.get());
    if (!pass) return;
    const auto& record = dataManager->GameData.battlePassData;
    const int l = record.lastUnlockedBattlePassLevel;
    const float r = static_cast<float>(std::max(1, pass->GetRequiredWins(l + 1)));
    const float p = static_cast<float>(std::max(1, pass->GetRequiredWins(l)));
    float end = static_cast<float>(record.winCountAtCurrentBattlePassLevel) / r;
    float start = 0;
    bool unlocked = false;
    // Zero wins at step 1 goes this way as well: no step has been finished, so start and end are
    // both 0.
    if (end != 0 || l == 1) {
        start = std::clamp(end - 1 / r, 0.f, 1.f);
    } else {
        start = std::clamp(1 - 1 / p, 0.f, 1.f);
        end = 1;
        unlocked = true;
    }
    end = std::clamp(end, 0.f, 1.f);
    // Has to be worked out before UpdateCollectableDisplayCount below, which replaces the old
    // display count it compares.
    const bool appears = record.collectableDisplayCount == 0 && record.GetCollectableCount() != 0;
    icons.ForEach([&](ecs::Entity e, BattlePassIconComponent& icon) {
        icon.SetFill(start);
        w.GetPool<BattlePassIconFillComponent>().Set(e, {start, end, kBarFillSeconds, 0, unlocked});
        // Only a finished step adds something to collect, so the badge stays still for an ordinary
        // win.
        if (!unlocked) return;
        // A badge about to appear grows in; one that shows already gets an elastic punch.
        engine::GameObject* badge = icon.collectableNotificationParent.Get();
        if (!badge) return;
        engine::Transform& t = badge->transform();
        // Ends an earlier badge tween at its final value first, so the new one does not start from
        // a half-scaled badge.
        engine::Tweens::Kill(t, true);
        if (appears) {
            t.SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(t, 1, kBadgeSeconds).SetEase(engine::Ease::EaseOutBack);
        } else {
            engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, kBadgeSeconds, 10, 1);
        }
    });
    UpdateCollectableDisplayCount();
    DrawBadge();
}

void BattlePassHomeScreenHandlerSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    // Waits for the home scene to be ready, so the flight does not start before the screen is up.
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) && ShouldSpawnNotificationParticle()) FlyWin();

    std::vector<ecs::Entity> done;
    updates.ForEach([&](ecs::Entity e, BattlePassUpdateIconComponent&) { done.push_back(e); });
    // Several requests in one update lead to a single redraw, and all of them are removed
    // afterwards.
    if (!done.empty()) {
        UpdateCollectableDisplayCount();
        DrawBadge();
        if (const BattlePass* pass = FindBattlePass(holder.get()))
            PoseBars(IconBarFill(*pass, dataManager->GameData.battlePassData, false));
        for (ecs::Entity e : done)
            w.GetPool<BattlePassUpdateIconComponent>().Remove(e);
    }

    done.clear();
    arrivals.ForEach([&](ecs::Entity e, Ravi::GameEventKit::GameEventIconFlightArrivedComponent& a) {
        // Other game events use the same arrival component, so flights of other kinds are left for
        // their own handlers.
        if (a.eventType == Ravi::GameEventType::BattlePass) done.push_back(e);
    });
    for (ecs::Entity e : done) {
        // The flight is settled before the icon reacts to it.
        Ravi::GameEventKit::SettleIconFlight(w, e);
        Arrived();
    }

    done.clear();
    fills.ForEach([&](ecs::Entity e, BattlePassIconComponent& icon, BattlePassIconFillComponent& fill) {
        fill.elapsed += deltaTime;
        // A duration of zero counts as finished at once and avoids the division. A negative
        // elapsed time gives 0, which holds the bar at its start value.
        const float t = fill.duration > 0 ? std::clamp(fill.elapsed / fill.duration, 0.f, 1.f) : 1.f;
        icon.SetFill(fill.from + (fill.to - fill.from) * std::max(0.f, t));
        if (fill.elapsed < fill.duration) return;
        // The running fill is replaced by one from 1 to 0. Its elapsed time starts at -0.4, so the
        // bar stays full for 0.4 seconds and then empties over 0.5. Its own emptyAfter is false,
        // so it ends there.
        if (fill.emptyAfter) {
            // The unlocked step's bar empties again after a short look at it full.
            fill = {1, 0, 0.5f, -0.4f, false};
            return;
        }
        done.push_back(e);
    });
    // Removed after the query has finished, since fills is still running over these components
    // above.
    for (ecs::Entity e : done)
        w.GetPool<BattlePassIconFillComponent>().Remove(e);
}

} // namespace GameEvents::BattlePass

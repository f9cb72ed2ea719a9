/*
 * Turns finished levels into streak changes and plays them back on the home screen. The updater
 * counts wins, losses and give-ups in the save, sends the matching event and fills in the success
 * badge and the fail card. The home system opens the ladder menu, copies the saved state into
 * opening_, records a due reward before any animation starts, and then runs tweens that read that
 * copy. The last system flies a particle to the icon after a win and brings its number up to date.
 */
#include "events/winstreak/WinStreakSystems.h"

#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "events/winstreak/WinStreakSave.h"
#include "ui/home/HomeEvents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/tooltip/TooltipComponents.h"

#include <algorithm>
#include <cmath>

namespace GameEvents::WinStreak {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;

// Lines without a reward are skipped, so a prize made only of such lines gives an empty list.
std::vector<Ravi::PendingItem> PendingOf(const Reward::RewardDataHolder& holder) {
    std::vector<Ravi::PendingItem> items;
    for (const auto& line : holder.chestRewards)
        if (line.reward) items.push_back({line.reward->type, line.rewardAmount});
    return items;
}

template <class P> P* ProviderOf(engine::GameObject* object) {
    return object ? object->GetComponent<P>() : nullptr;
}

} // namespace

// Gives null both when there is no holder and when the stored event is not of this type, so
// callers need a single check.
const WinStreak* FindWinStreak(const Ravi::GameEventHolderSO* holder) {
    return holder ? dynamic_cast<const WinStreak*>(holder->GetGameEventSO(Ravi::GameEventType::WinStreak))
                  : nullptr;
}

// ---- counting, both scenes ----

void WinStreakDataUpdaterSystem::OnAwake() {
    if (!dataManager) return;
    // A level given up earlier is counted here as a loss, once for each entity carrying the
    // component.
    giveUps.ForEach(
        [&](ecs::Entity, Game::ManagerSystem::LastLevelGiveUpComponent&) { UpdateWinStreakData(false); });
}

void WinStreakDataUpdaterSystem::UpdateWinStreakData(bool didWin) {
    // Levels finished before the event has been started on the home screen change nothing and send
    // no event.
    if (!dataManager || !dataManager->GameData.winStreakData.isStarted) return;
    ecs::World& w = *world();
    if (didWin) {
        // The step count caps the streak inside Win. Going on without the asset would pass 0 and
        // wipe the streak, so the win is dropped instead.
        const WinStreak* asset = FindWinStreak(eventHolder.get());
        const int steps = asset ? asset->GetStepCount(dataManager->GameData.winStreakData.winStreakIndex) : 0;
        if (!asset)
            engine::Log::Error("WinStreak: a win while started, but no Win Streak asset; the streak stays");
        if (!asset) return;
        const auto counted = dataManager->WinStreak().Win(steps);
        Ravi::Ecs::SendEvent(
            w,
            WinStreakSuccessEvent{{}, counted.ladderIndex, counted.ladderFailCount, counted.winStreakCount});
        ShowAnim();
    } else {
        const auto counted = dataManager->WinStreak().Loss();
        Ravi::Ecs::SendEvent(
            w, WinStreakFailEvent{{}, counted.ladderIndex, counted.ladderFailCount, counted.winStreakCount});
    }
}

// The badge is delayed by a timer entity that OnUpdate counts down; without settings the delay is
// 0 and the badge is due at the next countdown.
void WinStreakDataUpdaterSystem::ShowAnim() {
    ecs::World& w = *world();
    w.GetPool<WinStreakSuccessAnimTimerComponent>().Set(
        w.CreateEntity(), {setting ? setting->winStreakSettings.successMenuAnimDelay : 0.f});
}

void WinStreakDataUpdaterSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(w)) UpdateWinStreakData(true);

    // The expired timer is noted in the loop and removed after it, so the query is not changed
    // while it is walked. If two expire in one frame, the last visited is handled now and the
    // other on the next frame.
    ecs::Entity due{};
    badgeTimers.ForEach([&](ecs::Entity e, WinStreakSuccessAnimTimerComponent& timer) {
        timer.time -= deltaTime;
        if (timer.time <= 0) due = e;
    });
    if (!due.IsNull()) {
        // The timer is used up even when no success menu, parent or badge prefab is found, so the
        // badge is not tried again later.
        w.RemoveEntity(due);
        const auto* badge = prefabHolder ? &prefabHolder->winStreakPrefabs.winStreakSuccessPrefab : nullptr;
        successMenus.ForEach([&](ecs::Entity, ui::SuccessMenuComponent& menu) {
            engine::GameObject* parent = menu.parent.Get();
            if (!badge || !*badge || !parent) return;
            if (auto* view =
                    ProviderOf<WinStreakSuccessAnimProvider>((*badge)->Instantiate(&parent->transform())))
                view->SetLevelText(dataManager->GameData.winStreakData.winCount);
        });
    }

    // The init component marks a card whose number is still to be written. Removing it afterwards
    // makes this a one-time write per card.
    ecs::Entity card{};
    failCards.ForEach(
        [&](ecs::Entity e, WinStreakFailPopUpComponent& view, WinStreakFailPopUpInitComponent&) {
            if (engine::Text* t = view.winCountTMP.Get())
                t->text = std::to_string(dataManager->GameData.winStreakData.winCount);
            card = e;
        });
    if (!card.IsNull()) w.GetPool<WinStreakFailPopUpInitComponent>().Remove(card);
}

// ---- menu arithmetic ----

int DisplayedLevel(const WinStreakMenuOpening& opening) {
    // Picks the level the ladder is first drawn at, which is where the coming animation starts.
    // After a loss at 7 the saved streak is 0, but the steps are drawn as at 7 so that they can
    // fall; before an unlock it is the level shown last time.
    if (opening.showFailFall) return opening.failedWinCount;
    if (opening.willAnimate) return opening.lastDisplayedWinCount;
    return opening.winCount;
}

// Finds the content offset that puts slot k in the middle of the view; 0 shows the bottom and
// negative values show higher parts. With view 1000, content 3000, step 200 and padding 100, k = 5
// gives 500 - 1100 - 100 = -700, k = 0 gives 300 and is held at 0, and k = 20 gives -3700 and is
// held at -2000. The inner min keeps the lower bound at or below 0 when the content is shorter
// than the view, as std::clamp requires.
float CenteredContentY(int k, float viewHeight, float contentHeight, float stepHeight, float bottomPadding) {
    const float y = viewHeight / 2 - (static_cast<float>(k) + 0.5f) * stepHeight - bottomPadding;
    return std::clamp(y, std::min(0.f, viewHeight - contentHeight), 0.f);
}

// ---- home screen: the icon and the menu ----

GameEventStatus WinStreakUISystem::Status() const {
    // Closed is also the answer when no event entity exists. The const_cast is only there to run
    // the query; the callback just reads.
    GameEventStatus status = GameEventStatus::Closed;
    const_cast<WinStreakUISystem*>(this)->events.ForEach(
        [&](ecs::Entity, WinStreakComponent&, Ravi::GameEventStatusComponent& s) { status = s.status; });
    return status;
}

// Needs prefabHolder to be set; OnAwake and OnUpdate both return before reaching this when it is
// not.
void WinStreakUISystem::RequestWinStreakPopUp(Ravi::Ecs::PopupRequestType type) {
    const auto& popup = prefabHolder->gameEventPrefabs.winStreakPopUpPrefab;
    if (!popup || !asset_) {
        engine::Log::Warning("WinStreak: no ladder menu template; nothing opens");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(*world(), popup, type, asset_->priority);
}

// With a saved streak of 4 and the particle still due, the icon starts at 3 and UpdateIconWinCount
// later writes 4.
void WinStreakUISystem::InitHomeScreenIcon(GameEventStatus status) {
    engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(*world(), asset_->iconPrefab, *asset_);
    auto* provider = ProviderOf<WinStreakIconProvider>(icon);
    if (!provider) return;
    provider->SetLocked(status == GameEventStatus::Locked);
    const auto& data = dataManager->GameData.winStreakData;
    // While the arrival particle is due, the icon shows the streak before the last win.
    provider->SetWinCount(data.spawnParticleWhenReturnedToHomeScreen ? data.winCount - 1 : data.winCount);
}

// The order matters: the asset is found first, the counts are clamped to its ladder, a ready event
// is started, and only then are the popups requested and the icon placed from the corrected data.
void WinStreakUISystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    events.ForEach([&](ecs::Entity, WinStreakComponent& own, Ravi::GameEventStatusComponent&) {
        if (!asset_) asset_ = own.winStreak;
    });
    if (!asset_) return; // not in the active set: the saved state is left as it is
    auto& data = dataManager->GameData.winStreakData;
    // The saved count may exceed the current ladder's steps: 8 on a ladder of 6 becomes 6 before
    // anything below reads it.
    dataManager->WinStreak().ClampWinCount(asset_->GetStepCount(data.winStreakIndex));
    dataManager->Save();
    const GameEventStatus status = Status();
    if (status == GameEventStatus::Closed) return;
    if (status == GameEventStatus::Ready) {
        dataManager->WinStreak().StartEvent();
        dataManager->Save();
    }
    using Ravi::Ecs::PopupRequestType;
    // The introduction is requested by itself only until it has been shown, and only when no
    // session start entity is present.
    if ((status == GameEventStatus::Ready || status == GameEventStatus::Started) &&
        !data.didShowInitialAnim && sessionStarts.IsEmpty())
        RequestWinStreakPopUp(PopupRequestType::Open);
    // The number of unlocked levels tells the asset which reward comes next, so a reward already
    // unlocked is not found due again.
    const bool due = asset_->HasRewardAtWinCount(data.winCount, data.winStreakIndex,
                                                 static_cast<int>(data.unlockedLevels.size())) ||
                     asset_->IsComplete(data);
    if (due) RequestWinStreakPopUp(PopupRequestType::Open);
    if (data.showFailFall) RequestWinStreakPopUp(PopupRequestType::Open);
    // A finished event stays alive while a reward or a fall still has to be shown. With neither
    // left, the record is cleared and no icon is placed.
    if (status == GameEventStatus::Finished && !due && !data.showFailFall) {
        CloseWinStreakEvent();
        return;
    }
    InitHomeScreenIcon(status);
    w.Commit();
}

// Tween callbacks run long after the menu was opened, so they keep the entity and look the
// component up again here; null means the menu is gone.
WinStreakMenuComponent* WinStreakUISystem::Menu(ecs::Entity entity) {
    auto& pool = world()->GetPool<WinStreakMenuComponent>();
    return world()->IsAlive(entity) && pool.Has(entity) ? &pool.Get(entity) : nullptr;
}

// Builds one opening of the menu. The saved values are copied first, because CompleteLadder resets
// the streak and the unlocked levels and moves the ladder index while the old ladder still has to
// be drawn and animated.
void WinStreakUISystem::InitWinStreakMenu(ecs::Entity entity, WinStreakMenuComponent& menu) {
    auto& data = dataManager->GameData.winStreakData;
    if (engine::GameObject* p = menu.parent.Get()) p->SetActive(true);
    WinStreakMenuOpening o;
    o.ladderIndex = data.winStreakIndex;
    o.stepCount = asset_->GetStepCount(o.ladderIndex);
    o.winCount = data.winCount;
    o.lastDisplayedWinCount = data.lastDisplayedWinCount;
    o.failedWinCount = data.failedWinCount;
    o.showFailFall = data.showFailFall;
    o.initialAnim = !data.didShowInitialAnim;
    const bool due = asset_->HasRewardAtWinCount(data.winCount, data.winStreakIndex,
                                                 static_cast<int>(data.unlockedLevels.size()));
    o.isCompleteOnInit = asset_->IsComplete(data);
    o.willAnimate = due || o.isCompleteOnInit;
    // At most one reward per opening; its grant is pending in the save from here on, and a
    // completed ladder is left at once, so a kill during the animation neither loses nor repeats it.
    if (o.willAnimate) {
        if (o.isCompleteOnInit) {
            // Copied before CompleteLadder clears the list, so the boxes of the finished ladder
            // keep their ticks.
            o.unlockedLevels = data.unlockedLevels;
            o.reward = Ravi::GameEventKit::ResolvePrize(asset_->GetEndReward(o.ladderIndex), chests.get(),
                                                        rewards.get());
            o.pendingId = dataManager->WinStreak().CompleteLadder(asset_->LadderCount(), PendingOf(o.reward));
        } else {
            int level = asset_->GetRewardLevel(o.ladderIndex, static_cast<int>(data.unlockedLevels.size()));
            // With no listed level left for the next unlock, the reward is taken from the top
            // step.
            if (level == -1) level = o.stepCount;
            o.reward = Ravi::GameEventKit::ResolvePrize(asset_->GetReward(level, o.ladderIndex), chests.get(),
                                                        rewards.get());
            o.pendingId = dataManager->WinStreak().UnlockReward(level, PendingOf(o.reward));
            // Copied after the unlock, so that back() is the level just reached; the collected
            // event, StartUnlockAnim and UpdateRewards rely on that.
            o.unlockedLevels = data.unlockedLevels;
        }
    } else {
        o.unlockedLevels = data.unlockedLevels;
    }
    // From here on the ladder, the animations and the tooltips read opening_, so it has to be in
    // place before any of them is called.
    opening_ = std::move(o);
    menu_ = entity;
    ecs::World& w = *world();
    Ravi::Ecs::SendEvent(w, WinStreakOpenedEvent{});
    CreateStepAndRewards(menu);
    if (opening_.willAnimate) {
        Ravi::Ecs::SendEvent(
            w, WinStreakRewardCollectedEvent{
                   {}, opening_.isCompleteOnInit ? opening_.stepCount : opening_.unlockedLevels.back()});
    } else {
        // Only an opening without a reward is positioned here; with one, ScrollContent sets the
        // starting offset itself.
        SetContentY(menu,
                    ContentY(menu, opening_.showFailFall ? opening_.failedWinCount : opening_.winCount));
    }
    if (opening_.initialAnim) {
        data.didShowInitialAnim = true;
        StartInitialAnim(entity);
    } else {
        StartOpeningAnim(entity);
    }
    // The climb reads the older value from opening_, so moving the saved one on now does not
    // shorten it. After a completed ladder CompleteLadder has already set it to 0.
    if (!opening_.isCompleteOnInit) data.lastDisplayedWinCount = data.winCount;
    dataManager->Save();
    UpdateRewards(menu);
}

// Fills the content in layout order: footer, steps from level 1 up, then the ladder top. Reward
// boxes come last because each takes its place from a finished step.
void WinStreakUISystem::CreateStepAndRewards(WinStreakMenuComponent& menu) {
    engine::RectTransform* content = menu.scrollContent.Get();
    const auto& look = prefabHolder->winStreakPrefabs;
    if (!content || !look.winStreakStepPrefab) {
        engine::Log::Warning(
            "WinStreak: the menu has no content or no step template; the ladder stays empty");
        return;
    }
    const int shown = DisplayedLevel(opening_);
    const auto& styles = setting->winStreakSettings;
    if (look.winStreakFooterPrefab) look.winStreakFooterPrefab->Instantiate(content);
    menu.stepProviders.clear();
    menu.rewardProviders.clear();
    for (int level = 1; level <= opening_.stepCount; ++level) {
        auto* step = ProviderOf<WinStreakStepProvider>(look.winStreakStepPrefab->Instantiate(content));
        if (!step) continue;
        step->SetView(level, shown, opening_.stepCount, styles);
        step->SetOutline(level == shown);
        menu.stepProviders.emplace_back(step);
    }
    if (look.ladderTopPrefab) look.ladderTopPrefab->Instantiate(content);
    // The steps get their positions from the layout. Without this rebuild the reward boxes below
    // would copy positions that are not yet laid out.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (!look.winStreakRewardPrefab) return;
    const auto* ladder = opening_.ladderIndex < asset_->LadderCount()
                             ? &asset_->winStreakRewardList[static_cast<std::size_t>(opening_.ladderIndex)]
                             : nullptr;
    if (!ladder) return;
    for (const auto& stepData : ladder->winStreakStepDataList) {
        auto* box = ProviderOf<WinStreakRewardProvider>(look.winStreakRewardPrefab->Instantiate(content));
        if (!box) continue;
        box->SetView(Ravi::GameEventKit::ResolvePrize(stepData.winReward, chests.get(), rewards.get()),
                     stepData.rewardLevel);
        // Levels count from 1 and the list from 0, so level 5 sits beside entry 4. A box whose
        // level has no step is still created and kept, just not moved.
        const int index = stepData.rewardLevel - 1;
        if (index >= 0 && index < static_cast<int>(menu.stepProviders.size()))
            if (WinStreakStepProvider* step = menu.stepProviders[static_cast<std::size_t>(index)].Get())
                box->transform().SetLocalPosition(step->transform().localPosition() +
                                                  engine::Vec3{350, -38, 0});
        menu.rewardProviders.emplace_back(box);
    }
}

void WinStreakUISystem::UpdateRewards(WinStreakMenuComponent& menu) {
    const auto& unlocked = opening_.unlockedLevels;
    // The newly unlocked box stays without its tick during this opening, since the marker is still
    // on its way to it. With levels 3 and 6 unlocked and 6 new, only box 3 is ticked now; the next
    // opening ticks both.
    const bool hasNewUnlock = opening_.willAnimate && !opening_.isCompleteOnInit;
    for (auto& handle : menu.rewardProviders) {
        WinStreakRewardProvider* box = handle.Get();
        if (!box) continue;
        const bool collected =
            std::find(unlocked.begin(), unlocked.end(), box->RewardLevel) != unlocked.end();
        const bool justUnlocked = hasNewUnlock && !unlocked.empty() && unlocked.back() == box->RewardLevel;
        box->SetRewardTick(collected && !justUnlocked);
    }
}

float WinStreakUISystem::ContentY(WinStreakMenuComponent& menu, int k) {
    engine::RectTransform* view = menu.scrollView.Get();
    engine::RectTransform* content = menu.scrollContent.Get();
    if (!view || !content) return 0;
    // Brings the sizes read below up to date, as the steps may have been created in this same
    // frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*view);
    // The first step's height stands for all of them; without steps it stays 0 and k has no effect
    // on the result.
    float stepHeight = 0;
    if (!menu.stepProviders.empty())
        if (WinStreakStepProvider* step = menu.stepProviders.front().Get())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&step->transform()))
                stepHeight = rect->size().y;
    const engine::VerticalLayoutGroup* group = menu.contentLayoutGroup.Get();
    return CenteredContentY(k, view->size().y, content->size().y, stepHeight,
                            group ? group->padding().bottom : 0.f);
}

float WinStreakUISystem::TopEndY(WinStreakMenuComponent& menu) {
    engine::RectTransform* view = menu.scrollView.Get();
    engine::RectTransform* content = menu.scrollContent.Get();
    if (!view || !content) return 0;
    // The same lower limit that CenteredContentY clamps to: a view of 1000 over content of 3000
    // gives -2000, and shorter content gives 0.
    return std::min(0.f, view->size().y - content->size().y);
}

void WinStreakUISystem::SetContentY(WinStreakMenuComponent& menu, float y) {
    if (engine::RectTransform* content = menu.scrollContent.Get()) content->anchoredPosition = {0, y};
}

// Taps and vertical scrolling are switched together, so the player cannot drag the content while a
// tween moves it.
void WinStreakUISystem::SetCanvasInteractable(ecs::Entity entity, bool interactable) {
    WinStreakMenuComponent* menu = Menu(entity);
    if (!menu) return;
    if (engine::CanvasGroup* group = menu->canvasGroup.Get()) group->interactable = interactable;
    if (engine::ScrollRect* scroll = menu->scrollRect.Get()) scroll->vertical = interactable;
}

// Shows the whole ladder once by scrolling from the top step down to the bottom, then hands over
// to the unlock or the fall if one is due.
void WinStreakUISystem::StartInitialAnim(ecs::Entity entity) {
    WinStreakMenuComponent* menu = Menu(entity);
    engine::RectTransform* content = menu ? menu->scrollContent.Get() : nullptr;
    if (!content) return;
    SetCanvasInteractable(entity, false);
    const auto& look = setting->winStreakSettings;
    SetContentY(*menu, ContentY(*menu, opening_.stepCount));
    engine::Tweens::AnchorPos(*content, {0, ContentY(*menu, 0)}, look.initialAnimDuration)
        .SetEase(engine::Ease::EaseOutQuad)
        .SetDelay(look.animStartDelay)
        .OnComplete([this, entity] {
            // Input is given back before the next animation because there may be none; if there is
            // one, ScrollContent takes it away again.
            SetCanvasInteractable(entity, true);
            StartOpeningAnim(entity);
        });
}

void WinStreakUISystem::StartOpeningAnim(ecs::Entity entity) {
    if (opening_.willAnimate)
        StartUnlockAnim(entity);
    else if (opening_.showFailFall)
        StartFallAnim(entity);
}

// Runs a number along the ladder and uses its whole part as the index of the step to restyle. From
// 1 to 4 it passes entries 1, 2, 3 and 4, which are levels 2 to 5. Values below 0 or past the last
// step are skipped, which lets a climb start at -1, under the first step.
void WinStreakUISystem::RestyleSteps(ecs::Entity entity, float from, float to, float duration, bool reached) {
    WinStreakMenuComponent* menu = Menu(entity);
    engine::RectTransform* content = menu ? menu->scrollContent.Get() : nullptr;
    if (!content) return;
    engine::Tweens::Float(from, to, duration,
                          [this, entity, reached](float v) {
                              WinStreakMenuComponent* m = Menu(entity);
                              const int index = static_cast<int>(std::floor(v));
                              if (!m || v < 0 || index >= static_cast<int>(m->stepProviders.size())) return;
                              if (auto* step = m->stepProviders[static_cast<std::size_t>(index)].Get()) {
                                  if (reached)
                                      step->SetUnlocked(setting->winStreakSettings);
                                  else
                                      step->SetLocked(setting->winStreakSettings);
                              }
                          })
        .SetDelay(setting->winStreakSettings.animStartDelay)
        .SetLink(content->gameObject());
}

// Borrows the arrows of one step and moves them by a number of step heights, downwards when steps
// is negative. For a climb from 0 to 3 they come from level 1, are lowered by one height and then
// rise three, which ends at level 3.
void WinStreakUISystem::MoveMarker(WinStreakMenuComponent& menu, int stepIndex, bool belowFooter, int steps,
                                   float duration) {
    engine::RectTransform* content = menu.scrollContent.Get();
    if (!content || stepIndex < 0 || stepIndex >= static_cast<int>(menu.stepProviders.size())) return;
    WinStreakStepProvider* step = menu.stepProviders[static_cast<std::size_t>(stepIndex)].Get();
    if (!step) return;
    step->SetOutline(false);
    engine::GameObject* arrows = step->Get().arrowsParent.Get();
    auto* stepRect = dynamic_cast<engine::RectTransform*>(&step->transform());
    auto* rect = arrows ? dynamic_cast<engine::RectTransform*>(&arrows->transform()) : nullptr;
    if (!rect || !stepRect) return;
    // The step's own arrows leave it and travel over the ladder; the menu is rebuilt each opening.
    const float stepHeight = stepRect->size().y;
    // The new parent is set before anchoredPosition is read, so both start and target are measured
    // in the content that scrolls.
    arrows->transform().SetParent(content, true);
    arrows->SetActive(true);
    if (belowFooter) rect->anchoredPosition.y -= stepHeight;
    engine::Tweens::AnchorPos(
        *rect, {rect->anchoredPosition.x, rect->anchoredPosition.y + stepHeight * static_cast<float>(steps)},
        duration)
        .SetEase(engine::Ease::EaseOutQuad)
        .SetDelay(setting->winStreakSettings.animStartDelay)
        .OnComplete([handle = engine::Handle<engine::GameObject>(arrows)] {
            engine::GameObject::Destroy(handle.Get());
        });
}

// Leaves input switched off, so onEnd has to lead to SetCanvasInteractable(true); GiveReward and
// OnFailAnimEnd do this. The ease and delay match MoveMarker, which keeps the marker and the
// ladder in step.
void WinStreakUISystem::ScrollContent(ecs::Entity entity, float fromY, float toY, float duration,
                                      std::function<void()> onEnd) {
    WinStreakMenuComponent* menu = Menu(entity);
    engine::RectTransform* content = menu ? menu->scrollContent.Get() : nullptr;
    if (!content) return;
    SetCanvasInteractable(entity, false);
    SetContentY(*menu, fromY);
    engine::Tweens::AnchorPos(*content, {0, toY}, duration)
        .SetEase(engine::Ease::EaseOutQuad)
        .SetDelay(setting->winStreakSettings.animStartDelay)
        .OnComplete(std::move(onEnd));
}

void WinStreakUISystem::StartUnlockAnim(ecs::Entity entity) {
    WinStreakMenuComponent* menu = Menu(entity);
    if (!menu) return;
    const int from = opening_.lastDisplayedWinCount;
    // After a completed ladder the unlocked list holds no new entry and may be empty, so the
    // target is the copied streak rather than back().
    const int to = opening_.isCompleteOnInit ? opening_.winCount : opening_.unlockedLevels.back();
    const float fromY = ContentY(*menu, from);
    // A completed ladder scrolls to its very end to bring the top piece into view, instead of
    // centring the last step.
    const float toY = opening_.isCompleteOnInit ? TopEndY(*menu) : ContentY(*menu, to);
    // Duration is distance over speed: 600 units at a speed of 300 take 2. The lower bound of 1 on
    // the speed rules out a division by zero.
    const float duration =
        std::abs(toY - fromY) / std::max(1.f, setting->winStreakSettings.unlockAnimScrollSpeed);
    RestyleSteps(entity, static_cast<float>(from - 1), static_cast<float>(to - 1), duration, true);
    // From 0 there is no current step to take arrows from, so index 0 lends them and the flag
    // lowers them by one step.
    MoveMarker(*menu, std::max(0, from - 1), from == 0, to - from, duration);
    ScrollContent(entity, fromY, toY, duration, [this, entity] { OnAnimEnd(entity); });
}

void WinStreakUISystem::OnAnimEnd(ecs::Entity entity) {
    WinStreakMenuComponent* menu = Menu(entity);
    if (!menu) return;
    // Uses the copied streak, because after a completed ladder the saved one is already 0.
    const int index = opening_.winCount - 1;
    if (index >= 0 && index < static_cast<int>(menu->stepProviders.size()))
        if (WinStreakStepProvider* step = menu->stepProviders[static_cast<std::size_t>(index)].Get()) {
            step->SetOutline(true);
            step->SetCurrentLevel(true);
        }
    engine::GameObject* owner = menu->parent.Get();
    // The tween changes nothing and serves only as a pause between the climb and the reward popup.
    auto timer = engine::Tweens::Float(0, 1, setting->winStreakSettings.animRewardDelay, [](float) {
                 }).OnComplete([this, entity] { GiveReward(entity); });
    if (owner) timer.SetLink(*owner);
}

// Plays the lost streak backwards. For a fall from 6 the restyling runs from entry 6 down to 0,
// and the marker leaves entry 5, which is level 6, and drops six heights to end one step below
// level 1.
void WinStreakUISystem::StartFallAnim(ecs::Entity entity) {
    WinStreakMenuComponent* menu = Menu(entity);
    if (!menu) return;
    const int fallen = opening_.failedWinCount;
    const float fromY = ContentY(*menu, fallen);
    const float toY = ContentY(*menu, 0);
    const float duration =
        std::abs(toY - fromY) / std::max(1.f, setting->winStreakSettings.unlockAnimScrollSpeed);
    RestyleSteps(entity, static_cast<float>(fallen), 0, duration, false);
    MoveMarker(*menu, fallen - 1, false, -fallen, duration);
    ScrollContent(entity, fromY, toY, duration, [this, entity] { OnFailAnimEnd(entity); });
}

void WinStreakUISystem::OnFailAnimEnd(ecs::Entity entity) {
    SetCanvasInteractable(entity, true);
    // The flag is cleared only when the fall has played out, so a game closed halfway shows it
    // again at the next home screen.
    dataManager->GameData.winStreakData.showFailFall = false;
    dataManager->Save();
}

void WinStreakUISystem::GiveReward(ecs::Entity entity) {
    ecs::World& w = *world();
    // Already pending in the save: the popup's claim grants it.
    w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(
        w.CreateEntity(), {opening_.reward.chest, opening_.reward.chestRewards, opening_.pendingId});
    SetCanvasInteractable(entity, true);
    // The icon was placed before the ladder was completed and its streak reset, so it is removed
    // together with the menu.
    if (opening_.isCompleteOnInit)
        icons.ForEach(
            [&](ecs::Entity e, WinStreakIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
    CloseWinStreakMenu();
}

// Leaves the record alone even for a finished event; OnAwake clears it when it next finds nothing
// left to show.
void WinStreakUISystem::CloseWinStreakMenu() {
    ecs::World& w = *world();
    menus.ForEach(
        [&](ecs::Entity e, WinStreakMenuComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

void WinStreakUISystem::CloseWinStreakEvent() {
    dataManager->WinStreak().ClearWinStreakData();
    ecs::World& w = *world();
    icons.ForEach(
        [&](ecs::Entity e, WinStreakIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

// The lines are copied into the tooltip, as the callers pass the contents of a temporary prize.
void WinStreakUISystem::CreateGameEventTooltip(const std::vector<Reward::RewardData>& lines,
                                               engine::Vec3 position) {
    ecs::World& w = *world();
    menus.ForEach([&](ecs::Entity, WinStreakMenuComponent& menu) {
        engine::GameObject* parent = menu.parent.Get();
        ui::TooltipSpawnComponent tip;
        tip.rewards = lines;
        tip.spawnPosition = position;
        tip.parent = parent ? &parent->transform() : nullptr;
        tip.direction = ui::TooltipDirection::Up;
        tip.scale = 1.5f;
        tip.selfDestroyTime = 0;
        w.GetPool<ui::TooltipSpawnComponent>().Set(w.CreateEntity(), std::move(tip));
    });
}

// A closing menu is dealt with first, then icon taps, then a new menu, and last the tooltips,
// which depend on the opening_ that the new menu has just filled.
void WinStreakUISystem::OnUpdate(float) {
    if (!dataManager || !prefabHolder || !setting || !asset_) return;
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();

    ecs::Entity closed{};
    closing.ForEach(
        [&](ecs::Entity e, WinStreakMenuComponent&, Ravi::GameEventCloseWindowComponent&) { closed = e; });
    if (!closed.IsNull()) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(closed);
        // A menu already marked for removal, for example by GiveReward, is not closed a second
        // time, which would also add another popup blocker.
        if (!destroy.Has(closed)) {
            // Tests the status at the time the menu was opened. An event that finishes while the
            // menu is on screen therefore keeps its record for now.
            if (_initialStatus == GameEventStatus::Finished) CloseWinStreakEvent();
            destroy.Set(closed, {0.f});
            Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
        }
    }

    if (Ravi::Ecs::HasEvent<WinStreakIconClickEvent>(w))
        RequestWinStreakPopUp(Ravi::Ecs::PopupRequestType::TempOpen);

    ecs::Entity init{};
    menuInits.ForEach([&](ecs::Entity e, WinStreakMenuComponent&, InitWinStreakMenuComponent&) { init = e; });
    if (!init.IsNull()) {
        // Removed before building, so the ladder is created once per menu and not again on the
        // next frame.
        w.GetPool<InitWinStreakMenuComponent>().Remove(init);
        _initialStatus = Status();
        if (WinStreakMenuComponent* menu = Menu(init)) InitWinStreakMenu(init, *menu);
    }

    // Rewards are looked up by the ladder on screen, not the saved index, which has already moved
    // on after a completed ladder.
    for (const auto& click : Ravi::Ecs::ListenEvent<WinStreakRewardClickEvent>(w))
        CreateGameEventTooltip(
            Ravi::GameEventKit::ResolvePrize(asset_->GetReward(click.rewardLevel, opening_.ladderIndex),
                                             chests.get(), rewards.get())
                .chestRewards,
            click.tooltipSpawnPosition);
    for (const auto& click : Ravi::Ecs::ListenEvent<WinStreakEndChestClickedEvent>(w))
        CreateGameEventTooltip(Ravi::GameEventKit::ResolvePrize(asset_->GetEndReward(opening_.ladderIndex),
                                                                chests.get(), rewards.get())
                                   .chestRewards,
                               click.chestPos);
}

// ---- home screen: the icon's particle ----

void WinStreakHomeScreenHandlerSystem::SpawnParticle() {
    // Starts a flight from each icon's spawn point to the icon itself, on each canvas that has a
    // particle parent. If none could start, the number is corrected at once, since no arrival will
    // come to do it.
    ecs::World& w = *world();
    auto& data = dataManager->GameData.winStreakData;
    bool flying = false;
    if (setting)
        canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
            engine::Transform* parent = canvas.particleParent.Get();
            if (!parent) return;
            icons.ForEach([&](ecs::Entity e, WinStreakIconComponent& icon) {
                auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
                engine::GameObject* iconObject = links.Has(e) ? links.Get(e).object.Get() : nullptr;
                engine::Transform* from = icon.particleSpawnPoint.Get();
                if (!iconObject || !from) return;
                // The icon's layout is settled first, because the spawn point's position is read
                // right after.
                if (auto* rect = dynamic_cast<engine::RectTransform*>(&iconObject->transform()))
                    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
                flying |= Ravi::GameEventKit::StartIconFlight(
                              w, prefabHolder->winStreakPrefabs.homeScreenParticle, *parent, from->position(),
                              iconObject->transform(), Ravi::GameEventType::WinStreak, 1,
                              setting->gameEventSettings) != nullptr;
            });
        });
    // Cleared whether or not a flight started, so one win is not celebrated again on the next
    // visit.
    data.spawnParticleWhenReturnedToHomeScreen = false;
    dataManager->Save();
    if (!flying) UpdateIconWinCount();
}

// Writes the real streak and so ends the state in which the icon shows one win less.
void WinStreakHomeScreenHandlerSystem::UpdateIconWinCount() {
    const std::string text = std::to_string(dataManager->GameData.winStreakData.winCount);
    icons.ForEach([&](ecs::Entity, WinStreakIconComponent& icon) {
        if (engine::Text* t = icon.winCountTMP.Get()) t->text = text;
    });
}

void WinStreakHomeScreenHandlerSystem::OnUpdate(float) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    // Waits for the home scene to report ready, and flies only if a win has set the flag since the
    // last visit.
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) &&
        dataManager->GameData.winStreakData.spawnParticleWhenReturnedToHomeScreen)
        SpawnParticle();
    ecs::Entity arrived{};
    arrivals.ForEach([&](ecs::Entity e, Ravi::GameEventKit::GameEventIconFlightArrivedComponent& a) {
        // Arrivals of other events' icons are left untouched for their own systems.
        if (a.eventType == Ravi::GameEventType::WinStreak) arrived = e;
    });
    // The number changes only when the particle lands, so the player sees it go up at that moment.
    if (!arrived.IsNull()) {
        Ravi::GameEventKit::SettleIconFlight(w, arrived);
        UpdateIconWinCount();
    }
}

} // namespace GameEvents::WinStreak

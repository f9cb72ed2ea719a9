/*
 * Carries the event from a won level to the paid reward. In the game scene a win adds its screws
 * to the save; at home the icon is placed, the start popup is requested, and the popup's init
 * joins the player. The progress system plays the waiting screws as a burst, raises the bar's
 * target as particles land and, once the bar is full, creates a grant entity and pauses the bar.
 * The reward system pays that step through GrantStep during the pause, and the bar then restarts
 * with the leftover. The systems talk through marker components and the shared save record.
 */
#include "events/dynamicevent/DynamicEventSystems.h"

#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticles.h"
#include "common/rewards/RewardUtility.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "events/dynamicevent/DynamicEventProviders.h"
#include "events/dynamicevent/DynamicEventSave.h"
#include "events/framework/GameEventKit.h"
#include "ui/home/HomeEvents.h"
#include "ui/menus/MenuComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace GameEvents::DynamicEvent {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;

// Takes a null object, so the result of a failed or skipped Instantiate can be passed straight in
// and callers have just the provider to check.
template <class P> P* ProviderOf(engine::GameObject* object) {
    return object ? object->GetComponent<P>() : nullptr;
}

// Null when the entity has no ObjectLink or its handle yields no object, so callers must check
// before touching the scene.
engine::GameObject* ObjectOf(ecs::World& w, ecs::Entity e) {
    auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
    return links.Has(e) ? links.Get(e).object.Get() : nullptr;
}

// Resets the record with the analytics event and marks the icons for destruction with no delay.
// Both the home scene's start and the closing of the road menu end a finished event through here.
void CloseDynamicEventEvent(ecs::World& w, Ravi::DataManager& data,
                            Ravi::Ecs::Query<DynamicEventIconComponent>& icons) {
    data.DynamicEvent().ClearDynamicEventData(true);
    icons.ForEach(
        [&](ecs::Entity e, DynamicEventIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

// The first event entity with an asset wins. *status is written only while entities are visited,
// so without an event the caller's starting value stands; OnUpdate relies on this by starting from
// Closed.
template <class Events> const DynamicEvent* FirstAsset(Events& events, GameEventStatus* status) {
    const DynamicEvent* asset = nullptr;
    events.ForEach([&](ecs::Entity, DynamicEventComponent& own, Ravi::GameEventStatusComponent& s) {
        if (asset) return;
        asset = own.dynamicEvent;
        if (status) *status = s.status;
    });
    return asset;
}

} // namespace

int GetParticleCount(int n) {
    return Reward::RewardParticleAmount::GetScrew(n);
}

// The share of the bar that one landing adds. If 10 screws fly as 5 particles towards a cost of
// 20, each adds 10 / 5 / 20 = 0.1, and all five add 0.5, the same as 10 / 20. A count or cost of
// zero gives 0 instead of a division by zero.
float GetFillAmountPerParticle(int n, int cost) {
    const int count = GetParticleCount(n);
    if (count <= 0 || cost <= 0) return 0;
    return static_cast<float>(n) / static_cast<float>(count) / static_cast<float>(cost);
}

// Rounds to the nearest count, because summed float shares can end just below the true value:
// 0.2999 of 10 must show 3, where truncation would show 2. The clamp keeps a fill above 1 from
// showing more than required. StepBar grants a step on this rounded number.
int ShownCount(float fill, int required) {
    return static_cast<int>(std::nearbyint(std::clamp(fill, 0.f, 1.f) * static_cast<float>(required)));
}

// ---- game scene ----

void DynamicEventDataUpdaterSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    ecs::Entity card{};
    failCards.ForEach(
        [&](ecs::Entity e, DynamicEventFailContentComponent& view, SetDynamicEventFailScrewCountComponent&) {
            if (engine::Text* t = view.screwCountTMP.Get()) t->text = std::to_string(ScrewsInSlots(w));
            card = e;
        });
    // The request is removed after the walk, not inside it. Just the last card found loses its
    // request in this frame; further cards would be written again and cleared in the following
    // frames.
    if (!card.IsNull()) w.GetPool<SetDynamicEventFailScrewCountComponent>().Remove(card);
    const auto& data = dataManager->GameData.dynamicEventData;
    // Screws count only for a player who has joined and still has steps left, and only in a frame
    // that carries the level's success event.
    if (data.gotAllRewards || !data.isStarted ||
        !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(w))
        return;
    levels.ForEach(
        [&](ecs::Entity, Game::ManagerSystem::LevelDataComponent&, ui::ScrewCountComponent& screws) {
            dataManager->DynamicEvent().AddScrews(screws.amount);
        });
}

// ---- home: the icon and the start popup ----

void DynamicEventHomeScreenHandlerSystem::OnAwake() {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& data = dataManager->GameData.dynamicEventData;
    bool any = false;
    events.ForEach([&](ecs::Entity, DynamicEventComponent& own, Ravi::GameEventStatusComponent& status) {
        if (any || !own.dynamicEvent) return;
        // Set before the status checks, so a Closed event still counts as present and keeps its
        // record; the clear below is for a home scene with no event asset at all.
        any = true;
        asset_ = own.dynamicEvent;
        if (status.status == GameEventStatus::Closed) return;
        if (status.status == GameEventStatus::Finished) {
            CloseDynamicEventEvent(w, *dataManager, icons);
            return;
        }
        if (data.gotAllRewards) return; // no icon until the event finishes
        engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, asset_->iconPrefab, *asset_);
        // didShowReadyPopup is not set here but when the popup initialises, so a request that
        // never led to a popup is made again at the next home scene. While a sessionStarts entity
        // exists the popup is held back.
        if (status.status != GameEventStatus::Locked && !data.didShowReadyPopup && sessionStarts.IsEmpty()) {
            if (const auto& popup = asset_->GetPrefabHolder().dynamicEventStartPopUpPrefab)
                Ravi::Ecs::PopupUtility::PopupOpenRequest(w, popup, Ravi::Ecs::PopupRequestType::Open,
                                                          asset_->priority);
            else
                engine::Log::Warning("DynamicEvent: no start popup template; the player cannot join");
        }
        dataManager->Save();
        if (auto* view = ProviderOf<DynamicEventIconProvider>(icon))
            view->SetLocked(status.status == GameEventStatus::Locked);
    });
    // A leftover record without its event is dropped without analytics. The comparison with a
    // default record avoids clearing and saving again at each home start when there is nothing to
    // drop.
    if (!any && !(data == Ravi::DynamicEventData{})) dataManager->DynamicEvent().ClearDynamicEventData(false);
    w.Commit();
}

void DynamicEventHomeScreenHandlerSystem::OnUpdate(float) {
    // asset_ comes from OnAwake, so without an event in the scene a click is ignored.
    if (!asset_ || !Ravi::Ecs::HasEvent<DynamicEventIconClickEvent>(*world())) return;
    if (const auto& menu = asset_->GetPrefabHolder().dynamicEventMenuPrefab)
        Ravi::Ecs::PopupUtility::PopupOpenRequest(*world(), menu, Ravi::Ecs::PopupRequestType::TempOpen,
                                                  asset_->priority);
    else
        engine::Log::Warning("DynamicEvent: no road menu template; nothing opens");
}

// ---- home: the road menu ----

const DynamicEvent* DynamicEventUISystem::Asset(GameEventStatus* status) {
    return FirstAsset(events, status);
}

// Builds the road from the save: one item per step under the scroll content, then a layout pass,
// then a scroll position that brings the current step to the middle. It runs once per
// InitDynamicEventMenuComponent, and a missing road, template or content leaves the menu open with
// no items.
void DynamicEventUISystem::InitDynamicEventMenu(ecs::Entity entity, DynamicEventMenuComponent& menu,
                                                const DynamicEvent& asset) {
    ecs::World& w = *world();
    dataManager->Save();
    if (engine::GameObject* p = menu.parent.Get()) p->SetActive(true);
    const auto& data = dataManager->GameData.dynamicEventData;
    engine::GameObject* root = ObjectOf(w, entity);
    auto* road = root ? root->GetComponentInChildren<DynamicEventScrollViewProvider>() : nullptr;
    const auto& itemTemplate = asset.GetPrefabHolder().scrollItemPrefab;
    if (!road || !itemTemplate) {
        engine::Log::Warning("DynamicEvent: the menu has no road or no item template; the road stays empty");
        return;
    }
    DynamicEventScrollViewComponent& view = road->value;
    engine::RectTransform* content = view.content.Get();
    if (!content) return;
    // The list is refilled in step order along with the new items, because GetItemPosition is
    // asked below with a step index.
    view.scrollItems.clear();
    const int last = asset.StepCount() - 1;
    for (int i = 0; i <= last; ++i) {
        const auto holder = Ravi::GameEventKit::ResolvePrize(
            asset.rewards[static_cast<std::size_t>(i)].reward, chests.get(), rewards.get());
        auto* item = ProviderOf<DynamicEventScrollItemProvider>(itemTemplate->Instantiate(content));
        if (!item) continue;
        const std::string sprite = holder.GetRewardIcon();
        const std::string text =
            holder.isChest() ? std::string() : Reward::RewardUtility::GetRewardText(holder.rewardData);
        item->SetRoads(i == 0, i == last);
        view.scrollItems.emplace_back(dynamic_cast<engine::RectTransform*>(&item->transform()));
        // With lastUnlockedRewardIndex 1, items 0 and 1 are collected and item 2 is current, shown
        // as step 3. Once all steps are granted the current index lies past the end and no item is
        // marked.
        item->SetView(i + 1, i <= data.lastUnlockedRewardIndex, sprite, text, holder.chest,
                      i == data.lastUnlockedRewardIndex + 1);
        item->SetChestRewards(holder.chestRewards);
    }
    // The new items have no final places until the layout has run, and both the item position and
    // the content height are read right below. Moving this call after them would scroll by stale
    // sizes.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const engine::RectTransform* viewport = view.viewport.Get();
    const float viewHeight = viewport ? viewport->size().y : 0.f;
    // After the last step the index plus one would point past the road, so the last item is
    // centred instead.
    const int centred = std::min(data.lastUnlockedRewardIndex + 1, last);
    // Item positions go negative downwards. With a view of 800 and an item at -1000, y is -400 +
    // 1000 = 600, and a content height of 2000 allows up to 1200, so 600 stands. An item at -100
    // gives -300, which the clamp turns into 0. The inner max keeps the upper bound from falling
    // below the lower one when the content is shorter than the view.
    const float y = -viewHeight / 2 - view.GetItemPosition(centred);
    content->anchoredPosition = {0, std::clamp(y, 0.f, std::max(0.f, content->size().y - viewHeight))};
}

// Each block follows one pattern: walk the marked entities and remember one, remove its marker,
// then act. The marker goes first so that the request is handled once, and if several entities
// carry the same marker the others wait for later frames.
void DynamicEventUISystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    GameEventStatus status = GameEventStatus::Closed;
    const DynamicEvent* asset = Asset(&status);

    ecs::Entity done{};
    menuInits.ForEach(
        [&](ecs::Entity e, DynamicEventMenuComponent&, InitDynamicEventMenuComponent&) { done = e; });
    if (!done.IsNull()) {
        w.GetPool<InitDynamicEventMenuComponent>().Remove(done);
        // Keeps the status the menu was opened under, because the closing below decides by it. An
        // event that finishes while the menu is open is therefore not cleared on this close, but
        // at the next home start.
        _initialStatus = status;
        if (asset) InitDynamicEventMenu(done, w.GetPool<DynamicEventMenuComponent>().Get(done), *asset);
    }

    done = {};
    popupInits.ForEach([&](ecs::Entity e, DynamicEventStartPopUpComponent&,
                           InitDynamicEventStartPopUpComponent&) { done = e; });
    if (!done.IsNull()) {
        w.GetPool<InitDynamicEventStartPopUpComponent>().Remove(done);
        // The only place where the player joins.
        dataManager->DynamicEvent().StartEvent();
        dataManager->GameData.dynamicEventData.didShowReadyPopup = true;
        // StartEvent does not save by itself; this one save writes the join and the popup flag
        // together, so the popup cannot come back for a player who has joined.
        dataManager->Save();
    }

    done = {};
    infoRequests.ForEach([&](ecs::Entity e, DynamicEventMenuComponent&, Ravi::OpenInfoWindowComponent& info) {
        // The delay runs down in frame time while the marker stays on the menu. When it is used up
        // the marker goes even if there is no info window template, so the request is not retried.
        info.delay -= deltaTime;
        if (info.delay <= 0) done = e;
    });
    if (!done.IsNull()) {
        w.GetPool<Ravi::OpenInfoWindowComponent>().Remove(done);
        if (asset && asset->GetPrefabHolder().infoWindowPrefab)
            asset->GetPrefabHolder().infoWindowPrefab->Instantiate();
    }

    done = {};
    menuCloses.ForEach(
        [&](ecs::Entity e, DynamicEventMenuComponent&, Ravi::GameEventCloseWindowComponent&) { done = e; });
    if (!done.IsNull()) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(done);
        // An entity that already has a DestroyComponent is on its way out. A second close request
        // is just consumed, so the hide animation and the event's clearing do not run twice.
        if (!destroy.Has(done)) {
            if (_initialStatus == GameEventStatus::Finished) CloseDynamicEventEvent(w, *dataManager, icons);
            auto& anims = w.GetPool<Ravi::Ecs::PopupAnimationComponent>();
            if (anims.Has(done)) anims.Get(done).Hide();
            // The menu gets no destroy delay and a half-second popup blocker instead; the start
            // popup below has its 0.5 in the destroy delay and sets no blocker.
            destroy.Set(done, {0.f});
            Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
        }
    }

    done = {};
    popupCloses.ForEach([&](ecs::Entity e, DynamicEventStartPopUpComponent&,
                            Ravi::GameEventCloseWindowComponent&) { done = e; });
    if (!done.IsNull()) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(done);
        if (!destroy.Has(done)) {
            auto& anims = w.GetPool<Ravi::Ecs::PopupAnimationComponent>();
            if (anims.Has(done)) anims.Get(done).Hide();
            destroy.Set(done, {0.5f});
        }
    }
}

// ---- home: the screw bar ----

void SetReward(DynamicEventProgressDisplayComponent& bar, const DynamicEvent& asset,
               const Ravi::DynamicEventData& data, const Reward::ChestHolder* chests,
               const Reward::RewardHolder* rewards) {
    // The step shown follows from the save's index, so after a grant this must run once GrantStep
    // has moved the index, or the bar would show the paid prize again.
    const auto& reward = asset.GetRewards(data);
    const auto holder = Ravi::GameEventKit::ResolvePrize(reward, chests, rewards);
    ui::ChestUIProvider* chest = bar.chestProvider.Get();
    engine::Image* icon = bar.rewardIcon.Get();
    // The choice goes by the step's own chest entry, not by what it resolved to. Both branches
    // switch the chest and the icon explicitly, because the same bar is reused from step to step
    // and a chest can follow a plain reward or the other way round.
    if (!reward.chest.empty()) {
        if (chest) {
            chest->gameObject().SetActive(true);
            chest->Get().SetIcon(holder.chest);
            chest->SetRewards(holder.chestRewards);
        }
        if (icon) icon->gameObject().SetActive(false);
        if (engine::Text* t = bar.rewardAmount.Get()) t->text.clear();
    } else {
        if (chest) chest->gameObject().SetActive(false);
        if (icon) {
            icon->gameObject().SetActive(true);
            icon->image = holder.GetRewardIcon();
        }
        if (engine::Text* t = bar.rewardAmount.Get())
            t->text = Reward::RewardUtility::GetRewardTextExcludingOnes(holder.rewardData);
    }
}

void DynamicEventProgressDisplaySystem::OnAwake() {
    if (!dataManager) return;
    events.ForEach([&](ecs::Entity, DynamicEventComponent& own) {
        if (!asset_) asset_ = own.dynamicEvent;
    });
    ecs::World& w = *world();
    w.Commit();
    // With screws waiting to be shown, the popup queue is held from the start of the scene.
    // StepBar lifts the blocker when the animation ends; the 10-second remover, counted down in
    // OnUpdate, lifts it if that end is not reached.
    if (dataManager->GameData.dynamicEventData.newScrewCount > 0)
        allBars.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent&) {
            w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Set(e, {});
            w.GetPool<PopUpBlockerRemoverComponent>().Set(e, {10.f});
        });
}

// Starts one burst per icon from the last spawn point found, or from the origin without one, and
// then settles the save. It does not move the bar itself unless no burst could fly.
void DynamicEventProgressDisplaySystem::SpawnParticle() {
    auto& data = dataManager->GameData.dynamicEventData;
    const int n = data.newScrewCount;
    if (n <= 0 || !asset_) return;
    ecs::World& w = *world();
    const auto& burstTemplate = asset_->GetPrefabHolder().rewardParticlePrefab;
    engine::Vec3 from{};
    coinSpawnPoints.ForEach([&](ecs::Entity e, ui::WaitingCoinParticleSpawnPointComponent&) {
        if (engine::GameObject* o = ObjectOf(w, e)) from = o->transform().position();
    });
    bool flying = false;
    icons.ForEach([&](ecs::Entity, DynamicEventIconComponent& icon) {
        engine::GameObject* made = burstTemplate ? burstTemplate->Instantiate() : nullptr;
        auto* burst = ProviderOf<DynamicEventScrewRewardParticleProvider>(made);
        if (!burst) return;
        // The count travels with the burst because newScrewCount can be zeroed below, before the
        // first particle lands; the landing code reads it from here to work out each particle's
        // share.
        w.GetPool<DynamicEventNewScrewCountComponent>().Set(burst->entity(), {n});
        if (engine::UiParticleBurst* particles = burst->Get().burstParticle.Get()) {
            particles->transform().SetPosition(from);
            particles->SetTarget(icon.particleTargetPoint.Get());
            particles->count = GetParticleCount(n);
            particles->Play();
            flying = true;
        }
    });
    // The whole share is added in one go: 10 screws towards a cost of 20 raise the target by 0.5.
    // The max with 1 guards the division against a zero cost.
    if (!flying) {
        // Nothing to fly: the screws arrive at once.
        const float add = static_cast<float>(n) /
                          static_cast<float>(std::max(1, asset_->GetCost(data.lastUnlockedRewardIndex + 1)));
        bars.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent&,
                         DynamicEventIconProgressDisplayComponent&) {
            auto& targets = w.GetPool<DynamicEventProgressBarTargetFillComponent>();
            if (targets.Has(e)) targets.Get(e).targetFill += add;
        });
    }
    // Screws that do not finish the step are done with once shown. If they do finish it the count
    // must stay, because the grant works out the leftover from it.
    if (!asset_->ShouldEarnReward(data)) data.newScrewCount = 0;
    dataManager->Save();
}

// Begins the next step's bar when the pause after a grant ends. It relies on GrantStep having
// already moved the index and left the surplus in newScrewCount, so the pause must outlast the
// grant.
void DynamicEventProgressDisplaySystem::Restart() {
    ecs::World& w = *world();
    auto& data = dataManager->GameData.dynamicEventData;
    bars.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent& bar,
                     DynamicEventIconProgressDisplayComponent&) {
        auto& target = w.GetPool<DynamicEventProgressBarTargetFillComponent>();
        if (data.gotAllRewards) {
            bar.SetFill(1);
            target.Set(e, {1.f});
            return;
        }
        bar.SetFill(0);
        const float fill = asset_->GetCurrentFillAmount(data);
        target.Set(e, {fill});
        // The surplus covers the next step as well, so its grant needs a start count of 0. With 8
        // shown, 30 new and a cost of 10, 28 are left; at the next cost of 20 the grant computes
        // 28 + 0 - 20 = 8. Keeping the old start of 8 would count those screws twice.
        if (fill >= 1) {
            w.GetPool<DynamicEventStartScrewCountComponent>().Set(
                e, {0}); // these screws finish the next step too
        } else {
            // The rest is now on the bar and is no longer new; kept, it would be played as a fresh
            // burst at the next home start.
            data.newScrewCount = 0;
            dataManager->Save();
        }
    });
}

void DynamicEventProgressDisplaySystem::StepBar(ecs::Entity e, DynamicEventProgressDisplayComponent& bar,
                                                float deltaTime) {
    ecs::World& w = *world();
    auto& data = dataManager->GameData.dynamicEventData;
    auto& targets = w.GetPool<DynamicEventProgressBarTargetFillComponent>();
    // No target means the bar is not initialised yet. During the pause the bar stands still, which
    // also keeps the full bar from asking for a second grant in the next frame.
    if (!targets.Has(e) || w.GetPool<DynamicEventProgressPauseComponent>().Has(e)) return;
    const float target = targets.Get(e).targetFill;
    // Being at the target is not enough, since the bar also rests there before the burst starts
    // and between landings. No spawn, pause or burst may be pending, and at least one landing must
    // have set the active marker.
    if (std::abs(bar.currentFill - target) < 0.0001f && spawns.IsEmpty() && pauses.IsEmpty() &&
        !active.IsEmpty() && bursts.IsEmpty()) {
        // The animation's end: the queue is let go half a second later.
        std::vector<ecs::Entity> animating;
        active.ForEach([&](ecs::Entity a, DynamicEventActiveAnimComponent&) { animating.push_back(a); });
        for (ecs::Entity a : animating)
            w.GetPool<DynamicEventActiveAnimComponent>().Remove(a);
        w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Remove(e);
        w.GetPool<PopUpBlockerRemoverComponent>().Remove(e);
        Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
    }
    if (data.gotAllRewards) return;
    const float speed = setting ? setting->dynamicEventSettings.fillSpeed : 1.f;
    const float step = speed * deltaTime;
    // Moves by at most one step and snaps when closer than that: at 0.49 with target 0.5 and step
    // 0.016 the fill becomes exactly 0.5 instead of overshooting and swinging around the target.
    const float fill = std::abs(target - bar.currentFill) <= step
                           ? target
                           : bar.currentFill + (target > bar.currentFill ? step : -step);
    const int required = asset_->GetCost(data.lastUnlockedRewardIndex + 1);
    const int shown = ShownCount(fill, required);
    bar.SetProgressText(shown, required);
    bar.SetFill(fill);
    // The comparison uses the rounded count, so with a cost of 20 a fill of 0.98 already shows 20
    // and grants the step. A cost of 0 would match at once and grant on an empty bar, hence the
    // check before it.
    if (required > 0 && shown == required) {
        w.GetPool<DynamicEventGiveRewardComponent>().Set(w.CreateEntity(), {});
        bar.SetFill(1);
        // Drops what the fill had beyond this step; the surplus lives in the save and comes back
        // through Restart.
        targets.Get(e).targetFill = 1;
        w.GetPool<DynamicEventProgressPauseComponent>().Set(e, {1.f});
    }
}

// The order matters: delays run out first, then ended pauses restart the bar, new bars are
// initialised and landings raise the targets. The bars move last, so they already work with this
// frame's targets.
void DynamicEventProgressDisplaySystem::OnUpdate(float deltaTime) {
    if (!dataManager || !asset_) return;
    ecs::World& w = *world();
    auto& data = dataManager->GameData.dynamicEventData;

    std::vector<ecs::Entity> due;
    removers.ForEach([&](ecs::Entity e, Ravi::Ecs::PopupBlockerComponent&, PopUpBlockerRemoverComponent& r) {
        r.time -= deltaTime;
        if (r.time <= 0) due.push_back(e);
    });
    for (ecs::Entity e : due) {
        w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Remove(e);
        w.GetPool<PopUpBlockerRemoverComponent>().Remove(e);
    }

    // The burst is not played at once but through a delay entity: no wait if home was the first
    // scene opened in the session, one second otherwise.
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) && data.newScrewCount > 0)
        w.GetPool<DynamicEventSpawnParticleComponent>().Set(w.CreateEntity(),
                                                            {services::Session::HomeOpenedFirst ? 0.f : 1.f});

    due.clear();
    spawns.ForEach([&](ecs::Entity e, DynamicEventSpawnParticleComponent& s) {
        s.delay -= deltaTime;
        if (s.delay <= 0) due.push_back(e);
    });
    for (ecs::Entity e : due) {
        w.RemoveEntity(e);
        SpawnParticle();
    }

    due.clear();
    pauses.ForEach([&](ecs::Entity e, DynamicEventProgressPauseComponent& p) {
        p.time -= deltaTime;
        if (p.time <= 0) due.push_back(e);
    });
    // However many pauses end in this frame, one Restart handles them, since it walks all the icon
    // bars itself.
    if (!due.empty()) {
        for (ecs::Entity e : due)
            w.GetPool<DynamicEventProgressPauseComponent>().Remove(e);
        Restart();
    }

    due.clear();
    inits.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent& bar,
                      InitDynamicEventProgressDisplayComponent&) {
        // With new screws waiting, the bar starts from the state before them so that the burst can
        // fill the difference. With 7 old and 5 new screws at a cost of 20 it starts at 0.35, and
        // the landings bring it to 0.6.
        const bool resuming = data.newScrewCount > 0;
        const int count = resuming ? asset_->GetPreviousScrewCount(data) : asset_->GetCurrentScrewCount(data);
        const float fill =
            resuming ? asset_->GetPreviousFillAmount(data) : asset_->GetCurrentFillAmount(data);
        bar.SetFill(fill);
        w.GetPool<DynamicEventProgressBarTargetFillComponent>().Set(e, {fill});
        // The grant later adds this start count to newScrewCount to get the total, so it must
        // leave out the new screws.
        w.GetPool<DynamicEventStartScrewCountComponent>().Set(e, {count});
        bar.SetProgressText(count, asset_->GetCost(data.lastUnlockedRewardIndex + 1));
        SetReward(bar, *asset_, data, chests.get(), rewards.get());
        due.push_back(e);
    });
    for (ecs::Entity e : due)
        w.GetPool<InitDynamicEventProgressDisplayComponent>().Remove(e);

    due.clear();
    arrivals.ForEach(
        [&](ecs::Entity e, DynamicEventScrewRewardParticleArrivedComponent&) { due.push_back(e); });
    if (!due.empty()) {
        // The saved count is a fallback; a live burst's own count replaces it, as the save may
        // already be back at 0.
        int n = data.newScrewCount;
        bursts.ForEach([&](ecs::Entity, DynamicEventNewScrewCountComponent& b) { n = b.newScrewCount; });
        const float perParticle =
            GetFillAmountPerParticle(n, asset_->GetCost(data.lastUnlockedRewardIndex + 1));
        const auto& sparkle = asset_->GetPrefabHolder().screwSparklePrefab;
        for (ecs::Entity arrived : due) {
            w.RemoveEntity(arrived);
            bars.ForEach([&](ecs::Entity b, DynamicEventProgressDisplayComponent& bar,
                             DynamicEventIconProgressDisplayComponent&) {
                if (engine::Animator* screw = bar.screwAnimator.Get()) {
                    // The shine shrinks away in 0.4 seconds and is then destroyed. The callback
                    // keeps a handle rather than the pointer, because the object may be gone
                    // before the tween completes.
                    if (engine::GameObject* shine =
                            sparkle ? sparkle->Instantiate(&screw->transform()) : nullptr)
                        engine::Tweens::Scale(shine->transform(), 0.f, 0.4f)
                            .OnComplete([handle = engine::Handle<engine::GameObject>(shine)] {
                                engine::GameObject::Destroy(handle.Get());
                            });
                    screw->SetTrigger("Punch");
                }
                auto& targets = w.GetPool<DynamicEventProgressBarTargetFillComponent>();
                // Landings add to the target, not to the fill, so particles arriving close
                // together blend into one movement that StepBar eases.
                if (targets.Has(b)) targets.Get(b).targetFill += perParticle;
                w.GetPool<DynamicEventActiveAnimComponent>().Set(b, {});
            });
        }
    }

    w.Commit();
    bars.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent& bar,
                     DynamicEventIconProgressDisplayComponent&) { StepBar(e, bar, deltaTime); });
}

// ---- home: granting the steps ----

void DynamicEventRewardSystem::RemoveIcon() {
    ecs::World& w = *world();
    icons.ForEach([&](ecs::Entity e, DynamicEventIconComponent&) {
        if (engine::GameObject* o = ObjectOf(w, e))
            if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetTrigger("close");
        // The delay leaves the icon 1.5 seconds for the close animation triggered above.
        w.GetPool<DestroyComponent>().Set(e, {1.5f});
    });
    canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
        w.GetPool<ui::LayoutRebuilderComponent>().Set(w.CreateEntity(), {canvas.top, 1.f});
    });
}

// Works in two stages, frames apart: a grant entity pays the step and shrinks the reward icon,
// then the end of that tween swaps in the next reward or, after the last step, removes the event
// icon.
void DynamicEventRewardSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const DynamicEvent* asset = nullptr;
    events.ForEach([&](ecs::Entity, DynamicEventComponent& own) {
        if (!asset) asset = own.dynamicEvent;
    });
    if (!asset) return;
    auto& data = dataManager->GameData.dynamicEventData;

    std::vector<ecs::Entity> done;
    grants.ForEach([&](ecs::Entity e, DynamicEventGiveRewardComponent&) { done.push_back(e); });
    for (ecs::Entity grant : done) {
        w.RemoveEntity(grant);
        bars.ForEach([&](ecs::Entity b, DynamicEventProgressDisplayComponent& bar,
                         DynamicEventIconProgressDisplayComponent&,
                         DynamicEventStartScrewCountComponent& start) {
            // Checked per bar and grant, because an earlier one in the same frame may just have
            // paid the last step.
            if (data.gotAllRewards) return;
            const int next = data.lastUnlockedRewardIndex + 1;
            const auto holder =
                Ravi::GameEventKit::ResolvePrize(asset->GetRewards(data), chests.get(), rewards.get());
            const engine::Image* icon = bar.rewardIcon.Get();
            const engine::Vec3 from = icon ? icon->transform().position() : engine::Vec3{};
            std::vector<Ravi::PendingItem> lines;
            for (const auto& line : holder.chestRewards) {
                // A line without a resolved reward neither flies nor is paid.
                if (!line.reward) continue;
                // A kind without a burst of the event's own style flies its plain one.
                const auto style = line.reward->GetParticleProvider(Reward::ParticleType::DynamicReward)
                                       ? Reward::ParticleType::DynamicReward
                                       : Reward::ParticleType::Normal;
                Ravi::GameExtensions::CreateRewardParticle(
                    w, Reward::RewardParticleAmount::Get(line.rewardAmount, line.reward->type),
                    line.rewardAmount, from, line.reward->type, style);
                lines.push_back({line.reward->type, line.rewardAmount});
            }
            Ravi::Ecs::SendEvent(w, DynamicEventRewardEarnedEvent{{}, next});
            // The leftover is all screws on this step minus its cost: 15 new + 7 at the start - 20
            // = 2, which becomes the new count. The prize and the cost must be taken before this
            // call moves the index, and the flag below read after it.
            dataManager->DynamicEvent().GrantStep(
                lines, data.newScrewCount + start.startScrewCount - asset->GetCost(next), asset->StepCount());
            const bool last = data.gotAllRewards;
            // The tween ends 0.4 seconds later, when the bar may be gone with its scene, so the
            // callback checks the entity first. Without an icon view the marker is set at once, so
            // the second stage still runs.
            if (engine::Transform* view = bar.rewardIconProvider.Get())
                engine::Tweens::Scale(*view, 0.f, 0.4f).OnComplete([&w, b, last] {
                    if (w.IsAlive(b))
                        w.GetPool<DynamicEventRewardIconScaleDownEndedComponent>().Set(b, {last});
                });
            else
                w.GetPool<DynamicEventRewardIconScaleDownEndedComponent>().Set(b, {last});
        });
    }

    done.clear();
    shrunk.ForEach([&](ecs::Entity e, DynamicEventProgressDisplayComponent& bar,
                       DynamicEventRewardIconScaleDownEndedComponent& end) {
        done.push_back(e);
        // After the last step there is no next prize to show; the marker is just collected for the
        // removal below.
        if (end.destroyOnEnd) return;
        SetReward(bar, *asset, data, chests.get(), rewards.get());
        // Shrinking 0.4, waiting 0.2 and growing 0.4 add up to 1.0 second, the length of the pause
        // StepBar sets, so changing one of these shifts the swap against the bar's restart.
        if (engine::Transform* view = bar.rewardIconProvider.Get())
            engine::Tweens::Scale(*view, 1.f, 0.4f).SetDelay(0.2f);
    });
    bool remove = false;
    for (ecs::Entity e : done) {
        // The flag is read before the marker is removed, and RemoveIcon runs once after the loop
        // however many bars ended.
        remove |= w.GetPool<DynamicEventRewardIconScaleDownEndedComponent>().Get(e).destroyOnEnd;
        w.GetPool<DynamicEventRewardIconScaleDownEndedComponent>().Remove(e);
    }
    if (remove) RemoveIcon();
}

} // namespace GameEvents::DynamicEvent

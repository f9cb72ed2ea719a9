/*
 * Runs the open race menu, from placing each racer's balloon to paying the prize. Setup turns each
 * racer's saved counts into a flight plan and puts that plan on the balloon entity as a movement
 * component. The movement system carries the flights out, writes the heights passed back to the
 * save, and spawns a trigger entity when a balloon lands at the finish. The end system answers
 * that trigger with the fail popup or the chest and reward, then asks the menus to close through
 * the same component the UI system consumes. Work is passed between systems as components that are
 * removed once handled, and the race record in DataManager is the state they share.
 */
#include "events/balloonrace/BalloonRaceMenuSystems.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "events/balloonrace/BalloonRace.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/tooltip/TooltipComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace GameEvents::BalloonRace {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;
using Ravi::GameEventKit::PrizeChest;
using Ravi::GameEventKit::PrizeLines;

// Serves as both the length of the chest's punch tween and the wait before the reward is paid, so
// the two end together.
constexpr float kChestOpenTime = 1.3f;
constexpr float kFirstTooltipLifetime = 5;
constexpr float kFollowUpDelay = 1;

// The scene behaviour P on the object of entity e, if any.
template <class P> P* ProviderOn(ecs::World& w, ecs::Entity e) {
    // Null comes back for an entity without a link, for a link whose object is gone and for an
    // object without P, so callers need just one check.
    auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
    engine::GameObject* o = links.Has(e) ? links.Get(e).object.Get() : nullptr;
    return o ? o->GetComponent<P>() : nullptr;
}

void SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->interactable = on;
}

} // namespace

// Compares the count last shown with the real one. Shown 1 and won 3 gives one flight from 1 to 3.
// Shown 3, fallen and now at 2 gives a flight from 3 to 0 with a follow-up from 0 to 2. Shown 0,
// fallen and now at 2 gives a single rise from 0 to 2, since there is no height left to lose. The
// racer itself is not changed; the caller acts on clearFailed.
BalloonPlan PlanBalloon(const Ravi::BalloonRaceData::EventUsersData& racer) {
    BalloonPlan plan;
    plan.from = racer.lastDisplayedWinCount;
    if (racer.winCount == 0 && racer.lastDisplayedWinCount == 0 && !racer.failed) return plan;
    if (racer.winCount == racer.lastDisplayedWinCount && !racer.failed) return plan;
    plan.fly = true;
    if (racer.failed && racer.lastDisplayedWinCount != 0) {
        plan.to = 0;
        plan.next = {0, racer.winCount};
    } else {
        // With the balloon already on the ground the fall has nothing to show. Left set, the flag
        // would make the next opening play a fall from the height reached now.
        plan.clearFailed = racer.failed;
        plan.to = racer.winCount;
    }
    // A racer fallen and still on the ground needs no flight at all.
    if (plan.to == plan.from && plan.next.IsNone()) plan.fly = false;
    return plan;
}

// ---- the menu ----

void BalloonRaceUISystem::SpawnTooltip(const BalloonRaceMenuComponent& view, float lifetime) {
    ecs::World& w = *world();
    ui::TooltipSpawnComponent tip;
    tip.rewards = PrizeLines(dataManager->GameData.balloonRaceData.rewardData, rewardHolder.get());
    if (const engine::Transform* at = view.tooltipSpawnPoint.Get()) tip.spawnPosition = at->position();
    tip.parent = view.parent;
    tip.direction = ui::TooltipDirection::Down;
    tip.scale = 1.75f;
    tip.selfDestroyTime = lifetime;
    w.GetPool<ui::TooltipSpawnComponent>().Set(w.CreateEntity(), std::move(tip));
}

void BalloonRaceUISystem::InitMenu(ecs::Entity, const BalloonRaceMenuComponent& view) {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.balloonRaceData;
    // The status is kept from the moment of opening because the close step decides by it whether
    // to clear the race. An event that finishes while the menu is open therefore does not clear
    // the data on this close.
    events.ForEach([&](ecs::Entity, BalloonRaceComponent&, Ravi::GameEventStatusComponent& status) {
        _initialStatus = status.status;
    });
    if (engine::Transform* parent = view.parent.Get()) parent->gameObject().SetActive(true);
    // Once someone has won, the player cannot leave by the buttons. The end system closes the menu
    // by setting the close component itself, which does not depend on them.
    if (Ravi::HasAWinner(record)) {
        SetInteractable(view.infoButton, false);
        SetInteractable(view.closeButton, false);
    }
    const auto& balloonTemplate = prefabHolder->balloonRacePrefabs.avatarBalloonPrefab;
    if (!balloonTemplate)
        engine::Log::Warning("BalloonRace: no balloon template; the race menu shows no balloons");
    // Racers and roads are paired by index, so the shorter list sets the limit. With 5 racers and
    // 4 roads the fifth gets no balloon, and its saved counts stay untouched.
    const std::size_t racers = std::min(record.usersData.size(), view.roads.size());
    if (record.usersData.size() > view.roads.size())
        engine::Log::Warning("BalloonRace: the race menu has " + std::to_string(view.roads.size()) +
                             " roads for " + std::to_string(record.usersData.size()) + " racers");
    for (std::size_t i = 0; balloonTemplate && i < racers; ++i) {
        auto& racer = record.usersData[i];
        BalloonRaceRoadProvider* road = view.roads[i].Get();
        if (!road) continue;
        const bool isUser = racer.userId == Ravi::kPlayerUserId;
        engine::GameObject* balloon = balloonTemplate->Instantiate(&road->gameObject().transform());
        auto* look = balloon ? balloon->GetComponent<BalloonRaceAvatarProvider>() : nullptr;
        if (!look) continue;
        // The balloon starts at the height last shown, not at the real count, so that the flight
        // has a distance to cover.
        balloon->transform().SetPosition(road->GetPoint(racer.lastDisplayedWinCount));
        const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*balloon);
        if (e.IsNull()) continue;
        // Colour and face are only requested here; BalloonRaceAvatarSystem applies them and
        // removes the requests. The player's avatar and name come from the profile, not from the
        // race record.
        w.GetPool<SetBalloonRaceBalloonColorComponent>().Set(e, {isUser});
        w.GetPool<SetBalloonRaceAvatarComponent>().Set(
            e, {isUser ? dataManager->GameData.playerData.avatarID : racer.avatarId});
        look->SetLevel(racer.lastDisplayedWinCount);
        // One pack fewer than the count shown: a balloon at 3 gets 2. At 0 the argument is -1, so
        // SetPacks has to accept that.
        look->SetPacks(racer.lastDisplayedWinCount - 1);
        road->SetName(isUser ? dataManager->GameData.playerData.name
                             : (nicknames ? nicknames->Get(racer.userId).nickname : std::string()));

        const BalloonPlan plan = PlanBalloon(racer);
        // Saved before the rise begins, so a menu closed halfway does not bring the fall back.
        if (plan.clearFailed) {
            racer.failed = false;
            dataManager->Save();
        }
        if (!plan.fly) continue;
        // Tagged only when a flight really follows. The movement system holds every other balloon
        // while a tag exists and removes it when the flight ends, so a tag without a flight would
        // block the rest.
        if (isUser) w.GetPool<BalloonRaceUserActiveMovementComponent>().Set(e, {});
        BalloonRaceMovementComponent flight;
        flight.currentIndex = plan.from;
        flight.targetIndex = plan.to;
        flight.userId = racer.userId;
        flight.roadProvider = road;
        flight.nextData = plan.next;
        w.GetPool<BalloonRaceMovementComponent>().Set(e, flight);
    }
    if (!record.didSpawnTooltip) {
        SpawnTooltip(view, kFirstTooltipLifetime);
        record.didSpawnTooltip = true;
    }
    // The save below covers this flag and the tooltip flag together.
    record.openMenuWhenReturnedToHomeScreen = false;
    dataManager->Save();
}

void BalloonRaceUISystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();

    // Handled entities are gathered in done_ and their components removed after the loop, so the
    // pool is not changed while the query walks it. The later steps reuse the same list, which is
    // why each clears it first.
    done_.clear();
    inits.ForEach([&](ecs::Entity e, BalloonRaceMenuComponent& view, InitBalloonRaceMenuComponent&) {
        InitMenu(e, view);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<InitBalloonRaceMenuComponent>().Remove(e);

    done_.clear();
    infos.ForEach([&](ecs::Entity e, BalloonRaceMenuComponent& view, Ravi::OpenInfoWindowComponent& info) {
        // The request stays on the menu until its delay runs out. With 0.1 left and frames of 0.04
        // the window opens on the third frame. If the prefab or parent is missing then, the
        // request is dropped and not retried.
        info.delay -= deltaTime;
        if (info.delay > 0) return;
        const auto& window = prefabHolder->balloonRacePrefabs.infoWindowPrefab;
        engine::Transform* parent = view.parent.Get();
        if (window && parent) window->Instantiate(parent);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<Ravi::OpenInfoWindowComponent>().Remove(e);

    done_.clear();
    auto& destroy = w.GetPool<DestroyComponent>();
    bool clearEvent = false;
    closes.ForEach([&](ecs::Entity e, BalloonRaceMenuComponent&, Ravi::GameEventCloseWindowComponent&) {
        done_.push_back(e);
        // A menu already being destroyed ignores a repeated close, so no second popup blocker is
        // made.
        if (destroy.Has(e)) return;
        // A menu opened once the event had ended was its last showing.
        if (_initialStatus == GameEventStatus::Finished) clearEvent = true;
        destroy.Set(e, {0.f});
        Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
    });
    for (ecs::Entity e : done_)
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);
    // Done after the loop, so the record is cleared once however many menus closed in this frame.
    // The icons go with it.
    if (clearEvent) {
        dataManager->BalloonRace().ClearBalloonRaceData();
        icons.ForEach([&](ecs::Entity e, BalloonRaceIconComponent&) { destroy.Set(e, {0.f}); });
    }

    done_.clear();
    chestTaps.ForEach([&](ecs::Entity e, ClickBalloonRaceBalloonComponent&) { done_.push_back(e); });
    // Several taps in one frame still give one tooltip per menu. The taps are entities of their
    // own, so they are removed whole.
    if (!done_.empty())
        menus.ForEach([&](ecs::Entity, BalloonRaceMenuComponent& view) { SpawnTooltip(view, 0); });
    for (ecs::Entity e : done_)
        w.RemoveEntity(e);
}

// ---- faces and colours ----

void BalloonRaceAvatarSystem::OnUpdate(float) {
    ecs::World& w = *world();
    done_.clear();
    faces.ForEach([&](ecs::Entity e, BalloonRaceAvatarComponent&, SetBalloonRaceAvatarComponent& face) {
        // The request is spent even when the provider or the avatar database is absent; the face
        // then stays as it was.
        if (auto* look = ProviderOn<BalloonRaceAvatarProvider>(w, e); look && avatars)
            look->SetAvatarImage(avatars->GetAvatar(face.avatarId).avatar);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<SetBalloonRaceAvatarComponent>().Remove(e);
    done_.clear();
    colours.ForEach([&](ecs::Entity e, BalloonRaceAvatarComponent&, SetBalloonRaceBalloonColorComponent& c) {
        if (auto* look = ProviderOn<BalloonRaceAvatarProvider>(w, e)) look->SetColor(c.isUser);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<SetBalloonRaceBalloonColorComponent>().Remove(e);
}

// ---- flights ----

void BalloonRaceBalloonMovementSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !setting) return;
    auto& record = dataManager->GameData.balloonRaceData;
    if (!record.isJoined || !record.isStarted) return;
    ecs::World& w = *world();
    auto& playerTags = w.GetPool<BalloonRaceUserActiveMovementComponent>();
    // Read once before the loop, while tags are removed after it, so the other balloons start no
    // earlier than the frame after the player's last flight ends. Their delays do not count down
    // during the wait either.
    const bool playerFirst = !playerFlying.IsEmpty();
    engine::Transform* menuParent = nullptr;
    menus.ForEach([&](ecs::Entity, BalloonRaceMenuComponent& menu) {
        if (!menuParent) menuParent = menu.parent.Get();
    });
    const float speed = setting->balloonRaceSettings.balloonMovementSpeed;
    const engine::AnimationCurve& curve = setting->balloonRaceSettings.movementCurve;

    done_.clear();
    flights.ForEach([&](ecs::Entity e, BalloonRaceAvatarComponent&, BalloonRaceMovementComponent& f) {
        if (playerFirst && !playerTags.Has(e)) return; // the others wait for the player's balloon
        if (f.delay > 0) {
            f.delay -= deltaTime;
            return;
        }
        auto* look = ProviderOn<BalloonRaceAvatarProvider>(w, e);
        BalloonRaceRoadProvider* road = f.roadProvider.Get();
        // A flight whose balloon or road is gone is ended here. Otherwise a lost player balloon
        // would keep its tag and hold up the others.
        if (!look || !road) {
            done_.push_back(e);
            return;
        }
        engine::Transform& balloon = look->gameObject().transform();
        const int direction = f.Direction();
        const engine::Vec3 target = road->GetPoint(f.targetIndex);
        if (!f.didStart) {
            f.didStart = true;
            f.startPos = balloon.position();
            // Only the height counts towards the time: 300 units at speed 150 take 2 seconds. A
            // speed of 0 or less gives duration 0, which makes t equal to 1 and puts the balloon
            // on its target at once.
            f.duration = speed > 0 ? std::fabs(target.y - f.startPos.y) / speed : 0;
            if (direction > 0 && menuParent) look->PackFall(f.currentIndex, *menuParent);
        }
        const float t = f.duration > 0 ? std::clamp(f.elapsed / f.duration, 0.f, 1.f) : 1.f;
        // An empty curve means linear motion. The balloon rests exactly on the target only if the
        // curve ends at 1.
        const float eased = curve.keys().empty() ? t : curve.Evaluate(t);
        balloon.SetPosition({f.startPos.x + eased * (target.x - f.startPos.x),
                             f.startPos.y + eased * (target.y - f.startPos.y),
                             f.startPos.z + eased * (target.z - f.startPos.z)});
        f.elapsed += deltaTime;

        // One point a frame: the count shown follows the balloon past each height.
        const engine::Vec3 nextPoint = road->GetPoint(f.currentIndex + direction);
        // Multiplying by the direction lets one test serve both ways. Rising past a point at 200
        // while at 210 gives 10 * 1, and falling past a point at 100 while at 90 gives -10 * -1;
        // both are positive, so the point counts as passed.
        if (f.currentIndex != f.targetIndex &&
            (balloon.position().y - nextPoint.y) * static_cast<float>(direction) >= 0 &&
            f.currentIndex < Ravi::kBalloonRaceFinishCount) {
            f.currentIndex += direction;
            auto* racer = record.GetUserData(f.userId);
            // The player's arrival at the top is written when the prize is collected.
            if (racer &&
                !(f.userId == Ravi::kPlayerUserId && f.currentIndex == Ravi::kBalloonRaceFinishCount)) {
                // Saved at each height passed, so a flight cut short resumes there: a rise from 1
                // to 4 stopped after 2 is planned from 2 at the next opening.
                racer->lastDisplayedWinCount = f.currentIndex;
                dataManager->Save();
            }
            look->SetLevel(f.currentIndex);
            if (f.currentIndex != f.targetIndex && direction > 0 && menuParent)
                look->PackFall(f.currentIndex, *menuParent);
        }
        if (t < 1) return;
        // Landing at the finish only spawns a trigger, which BalloonRaceEndPopUpSystem consumes.
        // Landing at 0 completes the fall, so the flag is cleared and saved and the fall is not
        // played again.
        if (f.targetIndex == Ravi::kBalloonRaceFinishCount) {
            if (f.userId == Ravi::kPlayerUserId)
                w.GetPool<BalloonRaceSuccessTriggerComponent>().Set(w.CreateEntity(), {});
            else
                w.GetPool<BalloonRaceInitMenuFailPopUpComponent>().Set(w.CreateEntity(), {f.userId});
        } else if (f.targetIndex == 0) {
            if (auto* racer = record.GetUserData(f.userId)) {
                racer->failed = false;
                dataManager->Save();
            }
            look->SetLoopAnim();
        }
        if (f.nextData.IsNone()) {
            done_.push_back(e);
            return;
        }
        // Copied out first because resetting f wipes the follow-up along with the start position,
        // elapsed time and didStart. The entity is not put in done_, so the player's tag survives
        // and the others wait through both the fall and the rise.
        const BalloonRaceMoveStartNextData next = f.nextData;
        const int userId = f.userId;
        f = BalloonRaceMovementComponent{};
        f.delay = kFollowUpDelay;
        f.currentIndex = next.currentIndex;
        f.targetIndex = next.targetIndex;
        f.userId = userId;
        f.roadProvider = road;
    });
    for (ecs::Entity e : done_) {
        w.GetPool<BalloonRaceMovementComponent>().Remove(e);
        playerTags.Remove(e);
    }
}

// ---- the race's end ----

void BalloonRaceEndPopUpSystem::HideIconCounts() {
    ecs::World& w = *world();
    icons.ForEach([&](ecs::Entity e, BalloonRaceIconComponent&) {
        w.GetPool<SetBalloonRaceIconRankVisibilityComponent>().Set(e, {false});
    });
}

// Goes through the normal close path, so BalloonRaceUISystem still does the destroying, the popup
// blocker and the clearing of a finished event.
void BalloonRaceEndPopUpSystem::CloseMenus() {
    ecs::World& w = *world();
    menus.ForEach([&](ecs::Entity e, BalloonRaceMenuComponent&) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Set(e, {});
    });
}

void BalloonRaceEndPopUpSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.balloonRaceData;

    done_.clear();
    othersWon.ForEach([&](ecs::Entity e, BalloonRaceInitMenuFailPopUpComponent& won) {
        done_.push_back(e);
        const auto* winner = record.GetUserData(won.userId);
        // A winner no longer found in the record is shown with avatar 0.
        const int avatarId = winner ? winner->avatarId : 0;
        const auto& popup = prefabHolder->balloonRacePrefabs.failPopUpPrefab;
        menus.ForEach([&](ecs::Entity, BalloonRaceMenuComponent& menu) {
            engine::Transform* parent = menu.parent.Get();
            engine::GameObject* made = popup && parent ? popup->Instantiate(parent) : nullptr;
            auto* view = made ? made->GetComponent<BalloonRaceMenuFailPopUpProvider>() : nullptr;
            if (!view) return;
            if (engine::Image* face = view->Get().avatarImage.Get(); face && avatars)
                face->image = avatars->GetAvatar(avatarId).avatar;
        });
    });
    // The record is cleared after the loop because the winner's avatar is read from it there. This
    // runs once even if several triggers arrive in the same frame.
    if (!done_.empty()) {
        HideIconCounts();
        dataManager->BalloonRace().ClearBalloonRaceDataAfterStepComplete();
    }
    for (ecs::Entity e : done_)
        w.RemoveEntity(e);

    done_.clear();
    continues.ForEach([&](ecs::Entity e, BalloonRaceFailContinueClickComponent&) { done_.push_back(e); });
    if (!done_.empty()) CloseMenus();
    for (ecs::Entity e : done_)
        w.GetPool<BalloonRaceFailContinueClickComponent>().Remove(e);

    done_.clear();
    playerWon.ForEach([&](ecs::Entity e, BalloonRaceSuccessTriggerComponent&) { done_.push_back(e); });
    // The timer sits on the menu entity, so the prize is paid only while a menu is open to carry
    // it. A second trigger restarts the timer and does not add another.
    if (!done_.empty())
        menus.ForEach([&](ecs::Entity m, BalloonRaceMenuComponent& menu) {
            SetInteractable(menu.closeButton, false);
            SetInteractable(menu.infoButton, false);
            if (engine::Transform* chest = menu.chest.Get())
                engine::Tweens::PunchScale(*chest, {0.25f, 0.25f, 0}, kChestOpenTime, 6).SetLink(*chest);
            w.GetPool<BalloonRaceChestAnimActiveComponent>().Set(m, {kChestOpenTime});
        });
    for (ecs::Entity e : done_)
        w.RemoveEntity(e);

    done_.clear();
    chests.ForEach([&](ecs::Entity m, BalloonRaceMenuComponent&, BalloonRaceChestAnimActiveComponent& anim) {
        anim.time -= deltaTime;
        if (anim.time <= 0) done_.push_back(m);
    });
    if (done_.empty()) return;
    for (ecs::Entity m : done_)
        w.GetPool<BalloonRaceChestAnimActiveComponent>().Remove(m);
    if (!Ravi::DidEarnReward(record)) return; // paid already (two menus, or a stale trigger)
    const Ravi::BalloonRacePrizeData prize = record.rewardData;
    std::vector<Ravi::PendingItem> items;
    for (const auto& line : prize.rewards)
        items.push_back({line.type, line.amount});
    ui::RewardPopupRequestWithChestComponent request;
    request.chest = PrizeChest(prize, chestHolder.get());
    // The popup's lines are built before CollectReward changes the save.
    request.rewardDataList = PrizeLines(prize, rewardHolder.get());
    // Written before it shows: the popup's claim grants what the save holds pending.
    request.pendingId = dataManager->BalloonRace().CollectReward(items);
    HideIconCounts();
    // With no pending id there is nothing for the popup to claim, so none is shown, but the menus
    // still close.
    if (!request.pendingId.empty())
        w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(w.CreateEntity(), std::move(request));
    CloseMenus();
}

} // namespace GameEvents::BalloonRace

/*
 * Replays on the climb menu what has changed since it was last shown, then decides the player's
 * race. Open puts the climbers at their last displayed steps and creates a starter entity for each
 * one that moved; the movement system turns starters into single steps, steps into further
 * starters, falls or chest openings, and writes the displayed progress back to the save. When no
 * working component is left, the menu system marks the replay as ended and Decide awards the
 * prize, shows a failure or hands the buttons back. Both systems share the record and the menu's
 * avatars, indexed by position in usersData.
 */
#include "events/treasureclimb/TreasureClimbMenuSystems.h"

#include "common/data/DataEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/treasureclimb/TreasureClimbHomeSystems.h"
#include "events/treasureclimb/TreasureClimbProviders.h"
#include "events/treasureclimb/TreasureClimbSave.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/tooltip/TooltipComponents.h"

#include <algorithm>
#include <cmath>

namespace GameEvents::TreasureClimb {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;
using Ravi::kPlayerUserId;

constexpr float kChestAnimDuration = 0.75f;
constexpr float kCloseTooltipSeconds = 5;
constexpr float kAvatarSize = 40; // the fall's rise is given in avatar sizes

template <class C> bool Any(const Ravi::Ecs::Query<C>& q) {
    return !q.IsEmpty();
}

// Null for an index outside the list and for a climber whose face could not be made, so callers
// test the result before moving it.
engine::GameObject* Avatar(const TreasureClimbMenuComponent& view, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < view.avatars.size()
               ? view.avatars[static_cast<std::size_t>(i)].Get()
               : nullptr;
}

} // namespace

engine::Vec3 TreasureClimbMenuComponent::GetSlotPosition(int stepIndex, int slotIndex) const {
    const engine::Transform* step = stepIndex >= 0 && static_cast<std::size_t>(stepIndex) < steps.size()
                                        ? steps[static_cast<std::size_t>(stepIndex)].Get()
                                        : nullptr;
    // The fallback goes outward: an unknown slot gives the step's own position, an unknown step
    // the platform's, and without a platform the origin is returned.
    if (!step) return platform.Get() ? platform.Get()->position() : engine::Vec3{};
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= step->childCount()) return step->position();
    return step->GetChild(static_cast<std::size_t>(slotIndex))->position();
}

// Has to be called while the record still holds the race, as the step, the rank and the joining
// time are all read from it.
TreasureClimbRaceEndedEvent RaceEnded(const Ravi::TreasureClimbData& record, TreasureClimbResultType result,
                                      Ravi::DateTime now) {
    TreasureClimbRaceEndedEvent e;
    e.resultType = result;
    const auto* player = record.GetPlayerData();
    e.levelIndex = player ? player->levelIndex : 0;
    // The place by step: climbers on a higher step stand before the player.
    e.rank = 1;
    // Climbers level with the player do not count, so ties share the better place: with the player
    // on step 6 and others on 8, 7 and 6, the rank is 3. This is not the prize's rank, which
    // Decide takes from the order of rewardWinnerIds.
    for (const auto& user : record.usersData)
        if (user.userId != kPlayerUserId && user.levelIndex > e.levelIndex) ++e.rank;
    // A joining time that cannot be parsed leaves the minutes at 0.
    if (const auto join = Ravi::DateTime::ParseInvariant(record.joinTime))
        e.minutesPassedAfterJoin = static_cast<float>((now - *join).TotalMinutes());
    return e;
}

// ---- menu ----

const TreasureClimb* TreasureClimbUISystem::Climb(GameEventStatus* status) {
    // The first event entity is used. Without one the result is null and status is not written, so
    // the caller has to give it a starting value.
    const TreasureClimb* climb = nullptr;
    events.ForEach([&](ecs::Entity, TreasureClimbComponent& own, Ravi::GameEventStatusComponent& s) {
        if (climb) return;
        climb = own.treasureClimb;
        if (status) *status = s.status;
    });
    return climb;
}

// A climber passes from starter to movement, to the next starter or a fall, and on to the fall's
// tween or a chest. Each of these stages has to be listed, or the replay would count as ended in
// the gap between two of them and Decide would run too early.
bool TreasureClimbUISystem::AnimationActive() const {
    return Any(starters) || Any(movements) || Any(falls) || Any(fallTweens) || Any(chestAnims) ||
           Any(chestStarters);
}

void TreasureClimbUISystem::SetButtons(const TreasureClimbMenuComponent& view, bool interactable) {
    if (engine::Button* b = view.closeButton.Get()) b->interactable = interactable;
    if (engine::Button* b = view.infoButton.Get()) b->interactable = interactable;
}

// Builds the faces and queues the replay. The climbers are placed where the player last saw them,
// not where they are now; the difference between levelIndex and lastDisplayedLevelIndex is what
// gets animated.
void TreasureClimbUISystem::Open(ecs::Entity menu, TreasureClimbMenuComponent& view) {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    if (engine::GameObject* parent = view.parent.Get()) parent->SetActive(true);
    const auto& avatarTemplate = prefabHolder ? prefabHolder->treasureClimbPrefabs.avatarPrefab : nullptr;
    view.avatars.clear();
    for (const auto& user : record.usersData) {
        engine::GameObject* face = avatarTemplate && view.platform.Get()
                                       ? avatarTemplate->Instantiate(view.platform.Get())
                                       : nullptr;
        // Pushed before the checks below, even when null, because the list's positions must match
        // those in usersData: the working components find a face by that index.
        view.avatars.push_back(face);
        if (!face) continue;
        if (user.isRemoved) {
            face->SetActive(false);
            continue;
        }
        if (auto* look = face->GetComponent<TreasureClimbAvatarProvider>()) {
            // The player's picture comes from the profile rather than the climb record, so a
            // picture changed during the race shows at once.
            const int picture =
                user.userId == kPlayerUserId ? dataManager->GameData.playerData.avatarID : user.avatarId;
            if (avatars) look->SetAvatar(avatars->GetAvatar(picture).avatar);
            if (user.userId == kPlayerUserId) look->SetPlayerOutline();
        }
        face->transform().SetPosition(view.GetSlotPosition(user.lastDisplayedLevelIndex, user.slotIndex));
    }
    // Chests already reached stay open.
    int atTop = 0;
    // Counts those already displayed at the top, so a climber whose arrival is about to be
    // replayed does not open a chest in advance. With two at the top, chests 0 and 1 get the scale
    // of 1.15 at which the opening animation ends.
    for (const auto& user : record.usersData)
        if (user.lastDisplayedLevelIndex >= kTopStep) ++atTop;
    for (int k = 0; k < atTop && k < 3; ++k)
        if (engine::Button* chest = view.chestButtons[static_cast<std::size_t>(k)].Get())
            chest->gameObject().transform().SetLocalScale({1.15f, 1.15f, 1});
    // The replay: each changed climber in order, a tenth of a second after the one before.
    const float startDelay = setting ? setting->treasureClimbSettings.startDelay : 0.5f;
    // Grows only for climbers that move, so the others leave no gap. With a start delay of 0.5,
    // three movers begin after 0.5, 0.6 and 0.7 seconds.
    float x = 0;
    bool anything = false;
    for (std::size_t i = 0; i < record.usersData.size(); ++i) {
        const auto& user = record.usersData[i];
        if (user.isRemoved) continue;
        if (user.levelIndex != user.lastDisplayedLevelIndex) {
            w.GetPool<TreasureClimbMovementStarterComponent>().Set(
                w.CreateEntity(), {user.lastDisplayedLevelIndex, user.levelIndex, x + startDelay, user.userId,
                                   user.slotIndex, static_cast<int>(i), user.isEliminated});
            x += 0.1f;
            anything = true;
        } else if (user.isEliminated) {
            // An eliminated climber with no steps left to show goes straight to the fall. This
            // also covers a replay broken off after the last step but before the fall had ended,
            // as isRemoved is set at the fall's end.
            w.GetPool<TreasureClimbFallMovementComponent>().Set(w.CreateEntity(),
                                                                {user.userId, static_cast<int>(i)});
            anything = true;
        }
    }
    dataManager->Save();
    if (anything) {
        // Holds Decide back until the replay is over. The close and info buttons stay off
        // meanwhile and come back only if the race goes on.
        animStarted_ = true;
        SetButtons(view, false);
    }
    (void)menu;
}

// Settles the race once the replay is over. The order of the cases matters: a player who came
// third is in a full winner list, so the player's own place is looked up before the list's size is
// tested. The first three cases end the race and share the clean-up at the bottom; the last one
// leaves the record as it is. Both ways out remove the ended marker, so one replay is decided
// once.
void TreasureClimbUISystem::Decide(ecs::Entity menu, TreasureClimbMenuComponent& view) {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    const TreasureClimb* climb = Climb();
    const auto& ids = record.rewardWinnerIds;
    const auto winner = std::find(ids.begin(), ids.end(), kPlayerUserId);
    const auto* player = record.GetPlayerData();
    TreasureClimbResultType result;
    // Shows one of the popup's two contents: the fall when true, the others' win when false. Its
    // continue button comes back through OnUpdate as a request to close the menu.
    const auto failPopUp = [&](bool fall) {
        const auto& popup = prefabHolder ? prefabHolder->treasureClimbPrefabs.failPopUpPrefab : nullptr;
        engine::GameObject* o =
            popup && view.parent.Get() ? popup->Instantiate(&view.parent.Get()->transform()) : nullptr;
        if (auto* provider = o ? o->GetComponent<TreasureClimbMenuFailPopUpProvider>() : nullptr) {
            provider->Init(fall);
            // The player's own face, as chosen now.
            if (engine::Image* face = provider->Get().avatarImage.Get(); face && avatars)
                face->image = avatars->GetAvatar(dataManager->GameData.playerData.avatarID).avatar;
        } else
            engine::Log::Warning("TreasureClimb: no fail popup template; the menu closes with its button");
    };
    if (winner != ids.end()) {
        // The place in the winner list is the finishing order: second in the list gives rank 2,
        // which picks the second prize and matches the second chest.
        const int rank = 1 + static_cast<int>(winner - ids.begin());
        // The prize: the reward popup keeps it as pending in the save until it is claimed.
        ui::RewardPopupRequestWithChestComponent request;
        if (climb) {
            const auto& prize = climb->GetRankRewardData(rank);
            request.chest = Ravi::GameEventKit::PrizeChest(prize, chests.get());
            request.rewardDataList = Ravi::GameEventKit::PrizeLines(prize, rewards.get());
        }
        w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(w.CreateEntity(), std::move(request));
        menus.ForEach(
            [&](ecs::Entity e, TreasureClimbMenuComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
        result = TreasureClimbResultType::Success;
        engine::Log::Info("TreasureClimb: the player finished at rank " + std::to_string(rank) +
                          "; prize requested");
    } else if (static_cast<int>(ids.size()) >= kWinnerCount) {
        failPopUp(false);
        result = TreasureClimbResultType::RankFail;
    } else if (player && player->isRemoved) {
        // Tests isRemoved rather than isEliminated, since the movement system sets it when the
        // fall has been played. The popup therefore follows the fall.
        failPopUp(true);
        result = TreasureClimbResultType::OneShotFail;
    } else {
        // The player is still climbing: nothing is cleared and the menu can be closed or its info
        // opened.
        SetButtons(view, true);
        w.GetPool<TreasureClimbMenuAnimEndedComponent>().Remove(menu);
        return;
    }
    // The event is built before the record is cleared, as it reads the race from it. The player
    // pointer, the winner iterator and the ids reference also point into that record and must not
    // be used after the clearing.
    Ravi::Ecs::SendEvent(w, RaceEnded(record, result, Ravi::RaviDateTime::Now()));
    dataManager->TreasureClimb().ClearTreasureClimbDataAfterStepComplete();
    icons.ForEach([&](ecs::Entity e, TreasureClimbIconComponent&) {
        w.GetPool<TreasureClimbSetIconProgressBarVisibilityComponent>().Set(e, {false});
    });
    Ravi::Ecs::SendEvent(w, Ravi::UpdatePlayButtonEvent{{}, false});
    // Offers a new race right away, unless the event had already finished when the menu opened.
    // The status is the one stored at opening, not the current one.
    if (initialStatus_ != GameEventStatus::Finished && climb && prefabHolder &&
        prefabHolder->treasureClimbPrefabs.startPopUpPrefab)
        Ravi::Ecs::PopupUtility::PopupOpenRequest(w, prefabHolder->treasureClimbPrefabs.startPopUpPrefab,
                                                  Ravi::Ecs::PopupRequestType::Open, climb->priority);
    w.GetPool<TreasureClimbMenuAnimEndedComponent>().Remove(menu);
}

// Runs the menu's stages in a fixed order: end of replay, opening, continue clicks, chests, info
// window, decision, closing. The stages that add or remove components gather their entities in
// scratch_ first and act after the walk, so the list has to be cleared before each stage.
void TreasureClimbUISystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;

    // Stands before the opening stage, so a replay queued in this update is first tested in a
    // later one, when its starters can be found by the queries.
    if (animStarted_ && !AnimationActive()) {
        menus.ForEach([&](ecs::Entity e, TreasureClimbMenuComponent&) {
            w.GetPool<TreasureClimbMenuAnimEndedComponent>().Set(e, {});
        });
        animStarted_ = false;
    }

    scratch_.clear();
    opening.ForEach([&](ecs::Entity e, TreasureClimbMenuComponent&, InitTreasureClimbMenuComponent&) {
        scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        // Climb leaves the status untouched when there is no event, so it is reset here; otherwise
        // the value of an earlier menu would decide what closing does.
        initialStatus_ = GameEventStatus::Closed;
        Climb(&initialStatus_);
        Open(e, w.GetPool<TreasureClimbMenuComponent>().Get(e));
        w.GetPool<StartCloseTooltipControlComponent>().Set(w.CreateEntity(), {0.f});
        // The request is used up by opening. Saved at once, so it does not open the menu again on
        // the next visit to the home screen.
        record.openMenuWhenReturnedToHomeScreen = false;
        dataManager->Save();
        w.GetPool<InitTreasureClimbMenuComponent>().Remove(e);
        // Nothing to replay: the result is decided now.
        if (!animStarted_) w.GetPool<TreasureClimbMenuAnimEndedComponent>().Set(e, {});
    }

    scratch_.clear();
    continues.ForEach([&](ecs::Entity e, TreasureClimbMenuFailPopUpComponent&,
                          TreasureClimbMenuFailPopUpContinueClickedComponent&) { scratch_.push_back(e); });
    for (ecs::Entity e : scratch_) {
        // The popup does not close anything itself: the click becomes the same close request that
        // the closing stage below handles.
        menus.ForEach([&](ecs::Entity m, TreasureClimbMenuComponent&) {
            w.GetPool<Ravi::GameEventCloseWindowComponent>().Set(m, {});
        });
        w.GetPool<TreasureClimbMenuFailPopUpContinueClickedComponent>().Remove(e);
    }

    // Chests open one after another, 0.75 s each.
    if (chestAnims.IsEmpty()) {
        // One starter is taken when no chest is moving; the others wait on their own entities,
        // which also keeps AnimationActive true until the last chest is done.
        const ecs::Entity starter = chestStarters.FirstOrDefault();
        if (starter) {
            const int id = w.GetPool<TreasureClimbChestOpenAnimStarterComponent>().Get(starter).playerId;
            const auto& ids = record.rewardWinnerIds;
            const auto it = std::find(ids.begin(), ids.end(), id);
            // The chest is chosen by the place in the winner list, and the bound keeps the index
            // within the three chest buttons. A climber who reached the top without a prize opens
            // nothing, but the starter is still removed below, since one left behind would keep
            // the replay from ending.
            if (it != ids.end() && it - ids.begin() <= 2)
                w.GetPool<TreasureClimbChestActiveAnimComponent>().Set(
                    w.CreateEntity(), {0.f, kChestAnimDuration, static_cast<int>(it - ids.begin())});
            w.RemoveEntity(starter);
        }
    }
    scratch_.clear();
    chestAnims.ForEach([&](ecs::Entity e, TreasureClimbChestActiveAnimComponent& anim) {
        const float t = anim.duration > 0 ? std::min(1.f, anim.time / anim.duration) : 1.f;
        // A punch up and a settle, open (a little larger) at the end.
        const float scale = 1.f + 0.35f * std::sin(t * 3.14159265f) + 0.15f * t;
        menus.ForEach([&](ecs::Entity, TreasureClimbMenuComponent& view) {
            if (engine::Button* chest = view.chestButtons[static_cast<std::size_t>(anim.chest)].Get())
                chest->gameObject().transform().SetLocalScale({scale, scale, 1});
        });
        // Tested before the time is advanced, so the entity goes only after a frame that drew the
        // final scale.
        if (anim.time >= anim.duration) scratch_.push_back(e);
        anim.time += deltaTime;
    });
    for (ecs::Entity e : scratch_)
        w.RemoveEntity(e);

    // The info window; the keep-playing tooltip waits five seconds again.
    scratch_.clear();
    infos.ForEach([&](ecs::Entity e, TreasureClimbMenuComponent&, Ravi::OpenInfoWindowComponent& info) {
        if (info.delay > 0)
            info.delay -= deltaTime;
        else
            scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        const auto& view = w.GetPool<TreasureClimbMenuComponent>().Get(e);
        const auto& window = prefabHolder ? prefabHolder->treasureClimbPrefabs.infoWindowPrefab : nullptr;
        if (window && view.parent.Get()) window->Instantiate(&view.parent.Get()->transform());
        // Resets a control that is still waiting. Once the tooltip has been shown its control is
        // gone, and opening the info window does not bring it back.
        tooltipControls.ForEach([](ecs::Entity, StartCloseTooltipControlComponent& c) { c.elapsed = 0; });
        w.GetPool<Ravi::OpenInfoWindowComponent>().Remove(e);
    }

    scratch_.clear();
    ended.ForEach([&](ecs::Entity e, TreasureClimbMenuComponent&, TreasureClimbMenuAnimEndedComponent&) {
        scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_)
        Decide(e, w.GetPool<TreasureClimbMenuComponent>().Get(e));

    scratch_.clear();
    closing.ForEach([&](ecs::Entity e, TreasureClimbMenuComponent&, Ravi::GameEventCloseWindowComponent&) {
        scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        w.GetPool<Ravi::GameEventCloseWindowComponent>().Remove(e);
        // A menu already marked for destruction, as Decide does after a win, is not closed a
        // second time.
        if (w.GetPool<DestroyComponent>().Has(e)) continue;
        // A menu opened after the event had finished is the last one: closing it clears the record
        // and takes the icon away. During a running event both stay, so the climb can go on.
        if (initialStatus_ == GameEventStatus::Finished) {
            dataManager->TreasureClimb().ClearTreasureClimbData();
            icons.ForEach([&](ecs::Entity i, TreasureClimbIconComponent&) {
                w.GetPool<DestroyComponent>().Set(i, {0.f});
            });
        }
        w.GetPool<DestroyComponent>().Set(e, {0.f});
        Ravi::Ecs::GameExtensions::CreatePopupBlocker(w, 0.5f);
    }
}

// ---- close tooltip ----

void TreasureClimbMenuCloseTooltipSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // Time keeps counting during the replay and only the tooltip is held back: if the replay ends
    // after seven seconds, the tooltip appears then, not five seconds later.
    const bool animating =
        !starters.IsEmpty() || !movements.IsEmpty() || !fallTweens.IsEmpty() || !chestAnims.IsEmpty();
    scratch_.clear();
    controls.ForEach([&](ecs::Entity e, StartCloseTooltipControlComponent& control) {
        control.elapsed += deltaTime;
        if (control.elapsed < kCloseTooltipSeconds || animating) return;
        menus.ForEach([&](ecs::Entity, TreasureClimbMenuComponent& view) {
            ui::TooltipSpawnComponent tip;
            tip.tooltipText = "Tap to keep playing";
            if (engine::Transform* at = view.closeButtonTooltipSpawnPoint.Get())
                tip.spawnPosition = at->position();
            tip.parent = view.parent.Get() ? &view.parent.Get()->transform() : nullptr;
            tip.direction = ui::TooltipDirection::Left;
            tip.scale = 1.5f;
            w.GetPool<ui::TooltipSpawnComponent>().Set(w.CreateEntity(), std::move(tip));
        });
        // The control goes once its time has come, so the tooltip appears at most once for each
        // opening of the menu.
        scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_)
        w.RemoveEntity(e);
}

// ---- avatars ----

void TreasureClimbMovementSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    // Without a menu the steps still run and are written to the record; there is just no face to
    // move.
    const TreasureClimbMenuComponent* view = nullptr;
    menus.ForEach([&](ecs::Entity, TreasureClimbMenuComponent& m) {
        if (!view) view = &m;
    });
    const TreasureClimb* climb = nullptr;
    events.ForEach([&](ecs::Entity, TreasureClimbComponent& own) {
        if (!climb) climb = own.treasureClimb;
    });
    static const ::Setting::TreasureClimbSettings defaults;
    const auto& s = setting ? setting->treasureClimbSettings : defaults;

    // Starting a step.
    scratch_.clear();
    starters.ForEach([&](ecs::Entity e, TreasureClimbMovementStarterComponent&) { scratch_.push_back(e); });
    for (ecs::Entity e : scratch_) {
        // Copied, because the component is removed on the next line while its values are used
        // further down.
        const auto start = w.GetPool<TreasureClimbMovementStarterComponent>().Get(e);
        w.GetPool<TreasureClimbMovementStarterComponent>().Remove(e);
        engine::GameObject* face = view ? Avatar(*view, start.avatar) : nullptr;
        TreasureClimbMovementComponent move;
        // Starts from where the face stands now, so a chained step goes on from the end of the one
        // before.
        move.startPos = face ? face->transform().position() : engine::Vec3{};
        move.endPos = view ? view->GetSlotPosition(start.startIndex + 1, start.slotIndex) : move.startPos;
        move.delay = start.startDelay;
        move.duration = s.movementDuration;
        move.startedFromOneShot = climb && climb->IsOneShotLevel(start.startIndex);
        // One step is made at a time and the rest is carried along: a climb from 3 to 6 moves to 4
        // and keeps a starter from 4 to 6, then moves to 5 with one from 5 to 6, and the last step
        // has none. The first step waits the starter's own delay, the following ones
        // delayBetweenSteps.
        if (start.startIndex + 1 < start.targetIndex) {
            auto next = start;
            next.startIndex += 1;
            next.startDelay = s.delayBetweenSteps;
            move.chainStarter = next;
        }
        move.playerId = start.playerId;
        // The step this single move arrives at, not the climb's final target.
        move.targetIndex = start.startIndex + 1;
        move.avatar = start.avatar;
        move.eliminated = start.eliminated;
        w.GetPool<TreasureClimbMovementComponent>().Set(e, std::move(move));
    }
    // Committed here so that the loop below meets the moves just created.
    w.Commit();

    scratch_.clear();
    movements.ForEach([&](ecs::Entity e, TreasureClimbMovementComponent& move) {
        if (move.delay > 0) {
            move.delay -= deltaTime;
            return;
        }
        const float t = move.duration > 0 ? std::clamp(move.elapsed / move.duration, 0.f, 1.f) : 1.f;
        const auto& along =
            move.startedFromOneShot ? s.fromOneShotMovementDirectionCurve : s.regularMovementDirectionCurve;
        const auto& across = move.startedFromOneShot ? s.fromOneShotMovementNormalDirectionCurve
                                                     : s.regularMovementNormalDirectionCurve;
        // An empty curve along the path means even speed.
        const float a = along.keys().empty() ? t : along.Evaluate(t);
        const float b = across.Evaluate(t);
        const engine::Vec3 d{move.endPos.x - move.startPos.x, move.endPos.y - move.startPos.y, 0};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const engine::Vec3 n = len > 0.00001f ? engine::Vec3{d.x / len, d.y / len, 0} : engine::Vec3{};
        // The perpendicular is flipped by direction so that a positive lift points upwards both
        // ways: for a level move to the right or to the left it is (0, 1) in each case. A straight
        // vertical move gets a sideways one.
        const engine::Vec3 side =
            move.startPos.x > move.endPos.x ? engine::Vec3{n.y, -n.x, 0} : engine::Vec3{-n.y, n.x, 0};
        // The curve across is in avatar sizes: it lifts the climber over the step's edge.
        const float lift = b * kAvatarSize;
        if (engine::GameObject* face = view ? Avatar(*view, move.avatar) : nullptr)
            face->transform().SetPosition({move.startPos.x + d.x * a + side.x * lift,
                                           move.startPos.y + d.y * a + side.y * lift, move.startPos.z});
        // Advanced after drawing, so the face is drawn at its end position before the move is
        // removed.
        move.elapsed += deltaTime;
        if (t >= 1) scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        const auto move = w.GetPool<TreasureClimbMovementComponent>().Get(e);
        w.RemoveEntity(e);
        // The fall waits for the last step, since a move with a chain starter takes the first
        // branch and passes the eliminated flag on.
        if (move.chainStarter)
            w.GetPool<TreasureClimbMovementStarterComponent>().Set(w.CreateEntity(), *move.chainStarter);
        else if (move.eliminated)
            w.GetPool<TreasureClimbFallMovementComponent>().Set(w.CreateEntity(),
                                                                {move.playerId, move.avatar});
        if (move.targetIndex == kTopStep)
            w.GetPool<TreasureClimbChestOpenAnimStarterComponent>().Set(w.CreateEntity(), {move.playerId});
        // Saved after each step, so a replay broken off midway resumes from the last step
        // completed.
        if (auto* user = record.GetUserData(move.playerId)) user->lastDisplayedLevelIndex = move.targetIndex;
        dataManager->Save();
    }

    // Falling: a rise, then down to the fall point.
    scratch_.clear();
    falls.ForEach([&](ecs::Entity e, TreasureClimbFallMovementComponent&) { scratch_.push_back(e); });
    for (ecs::Entity e : scratch_) {
        const auto fall = w.GetPool<TreasureClimbFallMovementComponent>().Get(e);
        w.RemoveEntity(e);
        engine::GameObject* face = view ? Avatar(*view, fall.avatar) : nullptr;
        const engine::Vec3 from = face ? face->transform().position() : engine::Vec3{};
        // Without a fall point the climber comes back down on its own place.
        const engine::Vec3 to = view && view->fallPoint.Get() ? view->fallPoint.Get()->position() : from;
        // The middle point lies above the start: a rise of 2 avatar sizes puts it 80 units up. The
        // duration is held at 0.01 or more because the tween divides by it.
        w.GetPool<TreasureClimbFallTweenComponent>().Set(
            w.CreateEntity(), {from,
                               {from.x, from.y + s.riseDistanceBeforeFall * kAvatarSize, from.z},
                               to,
                               0.f,
                               0.5f,
                               std::max(0.01f, s.fallDuration),
                               fall.playerId,
                               fall.avatar});
    }
    scratch_.clear();
    fallTweens.ForEach([&](ecs::Entity e, TreasureClimbFallTweenComponent& fall) {
        if (fall.delay > 0) {
            fall.delay -= deltaTime;
            return;
        }
        fall.elapsed += deltaTime;
        const float t = std::min(1.f, fall.elapsed / fall.duration);
        const float f = s.fallSpeedCurve.keys().empty() ? t : s.fallSpeedCurve.Evaluate(t);
        const float u = 1 - f;
        // A quadratic Bezier curve, pulled towards the middle point without reaching it. With
        // heights 100, 180 and -300 the face is at about 110 for f = 0.1, at 40 for f = 0.5 and at
        // -300 for f = 1. Depth stays that of the start.
        const engine::Vec3 p{u * u * fall.start.x + 2 * u * f * fall.control.x + f * f * fall.end.x,
                             u * u * fall.start.y + 2 * u * f * fall.control.y + f * f * fall.end.y,
                             fall.start.z};
        if (engine::GameObject* face = view ? Avatar(*view, fall.avatar) : nullptr)
            face->transform().SetPosition(p);
        if (t >= 1) scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        const auto fall = w.GetPool<TreasureClimbFallTweenComponent>().Get(e);
        w.RemoveEntity(e);
        if (engine::GameObject* face = view ? Avatar(*view, fall.avatar) : nullptr) face->SetActive(false);
        // Marks the fall as shown: Open then hides this climber and replays nothing for it, and
        // for the player Decide can report the failed one-shot level.
        if (auto* user = record.GetUserData(fall.playerId)) user->isRemoved = true;
        dataManager->Save();
    }
}

} // namespace GameEvents::TreasureClimb

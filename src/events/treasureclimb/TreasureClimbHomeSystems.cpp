/*
 * Keeps the home-screen icon in step with the climb record and requests the popup that fits it.
 * OnAwake settles the record against the event's status, places the icon and opens the menu when a
 * result or a fall is waiting; OnUpdate then answers taps, status changes and the plus-one's
 * flight. A change of the bar can be requested through a component on the icon's entity, which
 * OnUpdate applies and removes; the start popup's joining hook works this way. A climbed step
 * shows in two halves: the bar first stands one step low, then fills once the particle arrives.
 */
#include "events/treasureclimb/TreasureClimbHomeSystems.h"

#include "common/data/DataEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/treasureclimb/TreasureClimbProviders.h"
#include "events/treasureclimb/TreasureClimbSave.h"
#include "events/treasureclimb/TreasureClimbSystems.h"
#include "ui/home/HomeEvents.h"

#include <string>

namespace GameEvents::TreasureClimb {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;

// The icon is taller while it shows the climb's bar.
constexpr float kIconHeightWithBar = 110;
constexpr float kIconHeight = 92;

void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

engine::GameObject* ObjectOf(ecs::World& w, ecs::Entity e) {
    auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
    return links.Has(e) ? links.Get(e).object.Get() : nullptr;
}

// Reasons to open the climb menu unasked: it was requested earlier, the prizes are all taken, the
// player has earned one, or the player's fall is still to be shown. isRemoved is set once the fall
// has played, so an eliminated player who is also removed no longer counts here.
bool ShouldOpenMenu(const Ravi::TreasureClimbData& record) {
    const auto* player = record.GetPlayerData();
    return record.openMenuWhenReturnedToHomeScreen ||
           static_cast<int>(record.rewardWinnerIds.size()) >= kWinnerCount || Ravi::DidEarnReward(record) ||
           (player && player->isEliminated && !player->isRemoved);
}

} // namespace

void RequestTreasureClimbPopUp(ecs::World& world, const Ravi::PrefabHolder& prefabs,
                               const TreasureClimb& climb, const Ravi::TreasureClimbData& record,
                               Ravi::Ecs::PopupRequestType type) {
    // isJoined alone decides between the two templates. A missing one is logged and nothing is
    // requested, so callers need no check of their own.
    const auto& popup = record.isJoined ? prefabs.gameEventPrefabs.treasureClimbPopUpPrefab
                                        : prefabs.treasureClimbPrefabs.startPopUpPrefab;
    if (!popup) {
        engine::Log::Warning(std::string("TreasureClimb: no ") +
                             (record.isJoined ? "climb menu" : "start popup") + " template; nothing opens");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(world, popup, type, climb.priority);
}

// ---- home handler ----

void TreasureClimbHomeScreenHandlerSystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    bool any = false;
    events.ForEach([&](ecs::Entity, TreasureClimbComponent& own, Ravi::GameEventStatusComponent& status) {
        // The first event entity that carries an asset is the one served. climb_ is kept for
        // OnUpdate and stays null when there is no such entity, which turns off the tap handling
        // there.
        if (any || !own.treasureClimb) return;
        any = true;
        climb_ = own.treasureClimb;
        Ravi::GameEventKit::RunHomeHandler(
            status.status,
            {.settleAndClear =
                 [&] {
                     // A prize still to collect keeps the record: the climb menu hands it out.
                     if (!Ravi::DidEarnReward(record)) {
                         dataManager->TreasureClimb().ClearTreasureClimbData();
                         RemoveIcons();
                     }
                 },
             .startRecord = [&] { dataManager->TreasureClimb().StartEvent(); },
             .placeIcon =
                 [&] {
                     engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, climb_->iconPrefab, *climb_);
                     // The popup comes up by itself for an unlocked event whose record does not
                     // yet say it was shown, and it stays back while a session-start component
                     // exists.
                     if (status.status != GameEventStatus::Locked && !record.didShowReadyPopup &&
                         sessionStarts.IsEmpty())
                         RequestTreasureClimbPopUp(w, *prefabHolder, *climb_, record,
                                                   Ravi::Ecs::PopupRequestType::Open);
                     dataManager->Save();
                     if (auto* provider = icon ? icon->GetComponent<TreasureClimbIconProvider>() : nullptr)
                         provider->SetLocked(status.status == GameEventStatus::Locked);
                 }});
    });
    // Not active: the record goes (only when it holds anything, so a start writes nothing for nothing).
    if (!any && !(record == Ravi::TreasureClimbData{})) dataManager->TreasureClimb().ClearTreasureClimbData();
    // Committed before ShowProgress, which walks the icon query and has to meet an icon placed
    // above.
    w.Commit();
    ShowProgress();
    if (climb_ && record.isStarted && record.isJoined && ShouldOpenMenu(record))
        RequestTreasureClimbPopUp(w, *prefabHolder, *climb_, record, Ravi::Ecs::PopupRequestType::Open);
}

void TreasureClimbHomeScreenHandlerSystem::RemoveIcons() {
    ecs::World& w = *world();
    icons.ForEach(
        [&](ecs::Entity e, TreasureClimbIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

void TreasureClimbHomeScreenHandlerSystem::SetBar(ecs::Entity e, bool visible) {
    ecs::World& w = *world();
    const auto& icon = w.GetPool<TreasureClimbIconComponent>().Get(e);
    SetActive(icon.progressBar, visible);
    if (engine::GameObject* o = ObjectOf(w, e))
        if (engine::RectTransform* rect = o->rectTransform())
            rect->sizeDelta.y = visible ? kIconHeightWithBar : kIconHeight;
}

void TreasureClimbHomeScreenHandlerSystem::ShowProgress() {
    const auto& record = dataManager->GameData.treasureClimbData;
    const auto* player = record.GetPlayerData();
    const int count = climb_ ? std::max(1, climb_->levelCount) : kTopStep;
    // While the plus-one is still to fly, the bar stands one step low: level 4 of 10 shows 3/10 =
    // 0.3, and the arrival later fills it to 0.4. Without a player the step is 0, and a step of -1
    // is clamped to an empty bar by SetFill.
    const int step = player ? player->levelIndex - (record.spawnParticleWhenReturnedToHomeScreen ? 1 : 0) : 0;
    icons.ForEach([&](ecs::Entity e, TreasureClimbIconComponent& icon) {
        SetBar(e, record.isJoined);
        if (record.isJoined) icon.SetFill(static_cast<float>(step) / static_cast<float>(count));
    });
}

void TreasureClimbHomeScreenHandlerSystem::FlyProgress() {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    if (setting)
        canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
            engine::Transform* parent = canvas.particleParent.Get();
            if (!parent) return;
            icons.ForEach([&](ecs::Entity e, TreasureClimbIconComponent& icon) {
                engine::GameObject* iconObject = ObjectOf(w, e);
                engine::Transform* from = icon.particleSpawnPoint.Get();
                if (!iconObject || !from) return;
                Ravi::GameEventKit::StartIconFlight(w, prefabHolder->treasureClimbPrefabs.homeScreenParticle,
                                                    *parent, from->position(), iconObject->transform(),
                                                    Ravi::GameEventType::TreasureClimb, 1,
                                                    setting->gameEventSettings);
            });
        });
    // Cleared and saved whether or not a setting, canvas and icon were there to start a flight, so
    // one climbed step asks for one flight and a restart does not repeat it.
    record.spawnParticleWhenReturnedToHomeScreen = false;
    dataManager->Save();
}

void TreasureClimbHomeScreenHandlerSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.treasureClimbData;
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) &&
        record.spawnParticleWhenReturnedToHomeScreen)
        FlyProgress();
    if (climb_ && Ravi::Ecs::HasEvent<TreasureClimbIconClickEvent>(w))
        RequestTreasureClimbPopUp(w, *prefabHolder, *climb_, record, Ravi::Ecs::PopupRequestType::TempOpen);

    // Entities are gathered first and changed after the walk, so that no component is removed from
    // a pool while a query runs over it. The stages below share scratch_, hence the clear before
    // each use.
    scratch_.clear();
    visibility.ForEach([&](ecs::Entity e, TreasureClimbIconComponent&,
                           TreasureClimbSetIconProgressBarVisibilityComponent&) { scratch_.push_back(e); });
    for (ecs::Entity e : scratch_) {
        const bool visible = w.GetPool<TreasureClimbSetIconProgressBarVisibilityComponent>().Get(e).isVisible;
        // ShowProgress sets the bars from the record, so the requested visibility has to be
        // applied after it to have the last word.
        ShowProgress();
        SetBar(e, visible);
        w.GetPool<TreasureClimbSetIconProgressBarVisibilityComponent>().Remove(e);
    }

    changes.ForEach([&](ecs::Entity, TreasureClimbComponent&, Ravi::GameEventStatusChangeComponent& change) {
        if (change.newStatus != GameEventStatus::Finished) return;
        // A joined climber keeps the icon after the event finishes, since tapping it still opens
        // the climb menu.
        if (!record.isJoined) RemoveIcons();
        Ravi::Ecs::SendEvent(w, Ravi::UpdatePlayButtonEvent{{}, false});
    });

    scratch_.clear();
    arrivals.ForEach([&](ecs::Entity e, Ravi::GameEventKit::GameEventIconFlightArrivedComponent& a) {
        // The arrival component carries an event type; arrivals of other events are left alone.
        if (a.eventType == Ravi::GameEventType::TreasureClimb) scratch_.push_back(e);
    });
    for (ecs::Entity e : scratch_) {
        Ravi::GameEventKit::SettleIconFlight(w, e);
        const auto* player = record.GetPlayerData();
        const float count = static_cast<float>(climb_ ? std::max(1, climb_->levelCount) : kTopStep);
        icons.ForEach([&](ecs::Entity icon, TreasureClimbIconComponent&) {
            SetBar(icon, record.isJoined);
            if (!record.isJoined || !player) return;
            // The fill covers the last step alone: at level 4 of 10 it runs from 0.3 to 0.4 in 0.3
            // seconds. If the race is no longer joined, the bar has just been hidden and no fill
            // starts.
            w.GetPool<TreasureClimbIconFillTweenComponent>().Set(
                icon, {static_cast<float>(player->levelIndex - 1) / count,
                       static_cast<float>(player->levelIndex) / count, 0.f, 0.3f});
        });
    }

    scratch_.clear();
    fills.ForEach(
        [&](ecs::Entity e, TreasureClimbIconComponent& icon, TreasureClimbIconFillTweenComponent& tween) {
            tween.elapsed += deltaTime;
            // A zero duration jumps to the end, and the cap at 1 keeps a long frame from
            // overshooting. The tween is taken off after the full value has been drawn.
            const float t = tween.duration > 0 ? std::min(1.f, tween.elapsed / tween.duration) : 1.f;
            icon.SetFill(tween.from + (tween.to - tween.from) * t);
            if (t >= 1) scratch_.push_back(e);
        });
    for (ecs::Entity e : scratch_)
        w.GetPool<TreasureClimbIconFillTweenComponent>().Remove(e);
}

// ---- start popup ----

void TreasureClimbStartPopUpSystem::OnJoined() {
    ecs::World& w = *world();
    // The icon is not changed here: the home handler's OnUpdate picks the request up and also sets
    // the fill from the record.
    icons.ForEach([&](ecs::Entity e, TreasureClimbIconComponent&) {
        w.GetPool<TreasureClimbSetIconProgressBarVisibilityComponent>().Set(e, {true});
    });
}

} // namespace GameEvents::TreasureClimb

/*
 * Runs the balloon race's part of the home screen: its icon, the win count on it and the popups it
 * opens. OnAwake settles the saved record against the event's status, places the icon and may ask
 * for a popup. OnUpdate then reacts to events and one-shot request components. A new win count
 * reaches the icon in stages: a particle flies to it, its arrival saves the count and shrinks the
 * label, and a text request swaps the number and grows the label back. The record's lastWinCount
 * is what ties these stages together.
 */
#include "events/balloonrace/BalloonRaceHomeSystems.h"

#include "common/data/DataEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "events/balloonrace/BalloonRaceSystems.h"
#include "ui/home/HomeEvents.h"

#include <string>
#include <vector>

namespace GameEvents::BalloonRace {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;

// The count the icon shows: the last one shown while the player has any, else 0.
std::string IconCountText(const Ravi::BalloonRaceData& record) {
    // The shown count trails the real one until the flight lands: with winCount 3 and lastWinCount
    // 2 the icon still says 2. A player back at 0 wins reads 0 at once, whatever was shown last.
    const auto* player = record.GetPlayerData();
    return std::to_string(player && player->winCount != 0 ? record.lastWinCount : 0);
}

} // namespace

// Joining decides which popup opens: the race menu for a joined player, the start popup for the
// rest. A missing template is logged and nothing is requested.
void RequestBalloonRacePopUp(ecs::World& world, const Ravi::PrefabHolder& prefabs, const BalloonRace& race,
                             const Ravi::BalloonRaceData& record, Ravi::Ecs::PopupRequestType type) {
    const auto& popup = record.isJoined ? prefabs.gameEventPrefabs.balloonRacePopUpPrefab
                                        : prefabs.balloonRacePrefabs.startPopUpPrefab;
    if (!popup) {
        engine::Log::Warning(std::string("BalloonRace: no ") +
                             (record.isJoined ? "race menu" : "start popup") + " template; nothing opens");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(world, popup, type, race.priority);
}

// ---- home handler ----

void BalloonRaceHomeScreenHandlerSystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.balloonRaceData;
    bool any = false;
    events.ForEach([&](ecs::Entity, BalloonRaceComponent& own, Ravi::GameEventStatusComponent& status) {
        // Takes the first event entity that carries a race and skips the rest, so one race drives
        // the icon and the popups.
        if (any || !own.balloonRace) return;
        any = true;
        race_ = own.balloonRace;
        // These callbacks capture locals by reference, so they may run only during this call.
        Ravi::GameEventKit::RunHomeHandler(
            status.status,
            {.settleAndClear =
                 [&] {
                     // A prize still to collect keeps the record: the race menu hands it out.
                     if (!Ravi::DidEarnReward(record)) dataManager->BalloonRace().ClearBalloonRaceData();
                 },
             .startRecord = [&] { dataManager->BalloonRace().StartEvent(); },
             .placeIcon =
                 [&] {
                     engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, race_->iconPrefab, *race_);
                     // The popup is offered unasked only if the event is not locked, the record
                     // does not say it was shown already, and sessionStarts is empty.
                     if (status.status != GameEventStatus::Locked && !record.didShowReadyPopup &&
                         sessionStarts.IsEmpty())
                         RequestBalloonRacePopUp(w, *prefabHolder, *race_, record,
                                                 Ravi::Ecs::PopupRequestType::Open);
                     // Saved before the icon is checked, so the record is written even when no
                     // icon could be placed.
                     dataManager->Save();
                     auto* provider = icon ? icon->GetComponent<BalloonRaceIconProvider>() : nullptr;
                     if (!provider) return;
                     provider->SetLocked(status.status == GameEventStatus::Locked);
                     const BalloonRaceIconComponent& view = provider->Get();
                     if (engine::Text* label = view.winCountTMP.Get())
                         label->gameObject().SetActive(record.isJoined);
                     view.SetWinCountText(IconCountText(record));
                 }});
    });
    // No event entity carries a race, so whatever an earlier one left in the record is cleared. A
    // record already at its defaults is left alone.
    if (!any && !(record == Ravi::BalloonRaceData{})) dataManager->BalloonRace().ClearBalloonRaceData();
    w.Commit();
    // Brings a joined player back to the race menu when the record asks for it or when some racer
    // has won.
    if (race_ && record.isStarted && record.isJoined &&
        (record.openMenuWhenReturnedToHomeScreen || Ravi::HasAWinner(record)))
        RequestBalloonRacePopUp(w, *prefabHolder, *race_, record, Ravi::Ecs::PopupRequestType::Open);
}

// Marks the icons with a DestroyComponent instead of destroying them during the walk.
void BalloonRaceHomeScreenHandlerSystem::RemoveIcons() {
    ecs::World& w = *world();
    icons.ForEach(
        [&](ecs::Entity e, BalloonRaceIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

// Sends a particle from each icon's spawn point to the icon. The count changes when it arrives, or
// at once and without the pop if no flight could start, so it cannot stay behind for want of a
// prefab or a canvas. Relies on OnUpdate having checked dataManager and prefabHolder.
void BalloonRaceHomeScreenHandlerSystem::FlyProgress() {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.balloonRaceData;
    bool flying = false;
    if (setting)
        canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
            engine::Transform* parent = canvas.particleParent.Get();
            if (!parent) return;
            icons.ForEach([&](ecs::Entity e, BalloonRaceIconComponent& icon) {
                engine::GameObject* iconObject = w.GetPool<Ravi::Ecs::ObjectLink>().Has(e)
                                                     ? w.GetPool<Ravi::Ecs::ObjectLink>().Get(e).object.Get()
                                                     : nullptr;
                engine::Transform* from = icon.particleSpawnPoint.Get();
                if (!iconObject || !from) return;
                flying |= Ravi::GameEventKit::StartIconFlight(
                              w, prefabHolder->balloonRacePrefabs.homeScreenParticle, *parent,
                              from->position(), iconObject->transform(), Ravi::GameEventType::BalloonRace, 1,
                              setting->gameEventSettings) != nullptr;
            });
        });
    // Cleared whether or not anything flew, so one return to the home screen gives one attempt.
    record.spawnParticleWhenReturnedToHomeScreen = false;
    dataManager->Save();
    if (!flying) ShowProgress();
}

void BalloonRaceHomeScreenHandlerSystem::ShowProgress(bool pop) {
    auto& record = dataManager->GameData.balloonRaceData;
    if (const auto* player = record.GetPlayerData()) record.lastWinCount = player->winCount;
    dataManager->Save();
    const std::string text = std::to_string(record.lastWinCount);
    ecs::World* w = world();
    icons.ForEach([&](ecs::Entity, BalloonRaceIconComponent& icon) {
        engine::Text* label = icon.winCountTMP.Get();
        if (!pop || !label) {
            icon.SetWinCountText(text);
            return;
        }
        // The label or the world may be gone by the time the tween ends, so the callback keeps a
        // handle and checks both before it touches the pool.
        engine::Handle<engine::GameObject> labelObject(&label->gameObject());
        engine::Tweens::Scale(label->gameObject().transform(), 0.f, 0.15f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([w, labelObject, text] {
                engine::GameObject* o = labelObject.Get();
                if (!o || !ecs::World::IsLive(w)) return;
                const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*o);
                if (!e.IsNull()) w->GetPool<BalloonRaceSetTMPComponent>().Set(e, {text});
            })
            .SetLink(label->gameObject());
    });
}

void BalloonRaceHomeScreenHandlerSystem::OnUpdate(float) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.balloonRaceData;
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) &&
        record.spawnParticleWhenReturnedToHomeScreen)
        FlyProgress();
    // Arrivals are gathered first and settled after the walk, so settling does not alter the pool
    // while ForEach is going through it. Flights of other events share this component, hence the
    // type check.
    std::vector<ecs::Entity> arrived;
    arrivals.ForEach([&](ecs::Entity e, Ravi::GameEventKit::GameEventIconFlightArrivedComponent& a) {
        if (a.eventType == Ravi::GameEventType::BalloonRace) arrived.push_back(e);
    });
    for (ecs::Entity e : arrived) {
        Ravi::GameEventKit::SettleIconFlight(w, e);
        ShowProgress(true);
    }
    if (race_ && Ravi::Ecs::HasEvent<BalloonRaceIconClickEvent>(w))
        RequestBalloonRacePopUp(w, *prefabHolder, *race_, record, Ravi::Ecs::PopupRequestType::TempOpen);
    changes.ForEach([&](ecs::Entity, BalloonRaceComponent&, Ravi::GameEventStatusChangeComponent& change) {
        if (change.newStatus != GameEventStatus::Finished) return;
        // A joined player keeps the icon after the event finishes, and with it the way back to the
        // race menu. The play button is told to update in both cases.
        if (!record.isJoined) RemoveIcons();
        Ravi::Ecs::SendEvent(w, Ravi::UpdatePlayButtonEvent{{}, true});
    });
    // Visibility requests last one pass: they are applied in the walk and removed after it, or
    // they would be applied again next frame.
    std::vector<ecs::Entity> shown;
    visibility.ForEach(
        [&](ecs::Entity e, BalloonRaceIconComponent& icon, SetBalloonRaceIconRankVisibilityComponent& v) {
            if (engine::Text* label = icon.winCountTMP.Get()) label->gameObject().SetActive(v.isVisible);
            shown.push_back(e);
        });
    for (ecs::Entity e : shown)
        w.GetPool<SetBalloonRaceIconRankVisibilityComponent>().Remove(e);
    shown.clear();
    labelTexts.ForEach([&](ecs::Entity e, BalloonRaceSetTMPComponent& set) {
        // Noted before the label is looked up, so a request on an entity without a text is removed
        // too.
        shown.push_back(e);
        auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
        engine::GameObject* o = links.Has(e) ? links.Get(e).object.Get() : nullptr;
        engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!label) return;
        label->text = set.text;
        // Second half of the pop begun in ShowProgress: the text is already new when the label
        // starts to grow back to full size.
        engine::Tweens::Scale(o->transform(), 1.f, 0.15f)
            .SetDelay(0.05f)
            .SetEase(engine::Ease::Linear)
            .SetLink(*o);
    });
    for (ecs::Entity e : shown)
        w.GetPool<BalloonRaceSetTMPComponent>().Remove(e);
}

} // namespace GameEvents::BalloonRace

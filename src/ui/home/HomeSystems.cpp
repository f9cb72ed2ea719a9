/*
 * Slides the home parts in and out, times the end of the opening, and turns play presses into a
 * scene load. Tags on each part record which way it was last sent, so a slide begins on a change
 * and not every frame. The ready countdown lasts as long as the opening slide, and its event helps
 * release the start blocker. Play events pass a popup check and then a lives check before the
 * world's updates are stopped.
 */
#include "ui/home/HomeSystems.h"

#include "common/data/DataEvents.h"
#include "common/level/GameMode.h"
#include "common/level/SceneLoader.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/tween/Tween.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/Log.h"
#include "ui/home/HomeEvents.h"

namespace ui {

namespace Tw = Ravi::Ecs::Tween;

namespace {

// Falls back to the default settings when none are injected, so callers need no null check.
const Setting::HomeCloseAnimSetting& Slide(const Setting* setting) {
    return (setting ? *setting : Setting::Defaults()).homeCloseAnimSetting;
}

// Replaces whatever tweens the part runs with one slide.
void SlideTo(ecs::World& w, ecs::Entity part, const engine::AnimationCurve& curve, float duration,
             engine::Vec3 from, engine::Vec3 to) {
    w.GetPool<Tw::RectTransformTweenComponent>().Set(
        part, Tw::RectTransformTweenComponent(
                  Tw::MakeTweenList(Tw::TweenLib::AnchoredPositionTween(curve, duration, from, to))));
}

} // namespace

// ---- HomeCloseAnimSystem ----

void HomeCloseAnimSystem::OnAwake() {
    untagged.Without<HomeAnimOpenedTag>().Without<HomeAnimClosedTag>();
    covering.Without<Ravi::Ecs::PopupHiddenComponent>();
}

void HomeCloseAnimSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto& slide = Slide(setting.get());
    auto& openedTags = w.GetPool<HomeAnimOpenedTag>();
    auto& closedTags = w.GetPool<HomeAnimClosedTag>();
    // A part with neither tag is new. It slides in from targetPosition, and the tag then keeps it
    // out of this query, so this first opening plays once.
    untagged.ForEach([&](ecs::Entity part, HomeCloseAnimObjectComponent& anim) {
        SlideTo(w, part, slide.openCurve, slide.openDuration, anim.targetPosition, anim.startPosition);
        openedTags.Add(part);
    });
    if (!covering.IsEmpty()) {
        opened.ForEach([&](ecs::Entity part, HomeCloseAnimObjectComponent& anim, HomeAnimOpenedTag&) {
            SlideTo(w, part, slide.closeCurve, slide.closeDuration, anim.startPosition, anim.targetPosition);
            // Swapping the tags takes the part out of the opened query; otherwise its slide would
            // restart every frame while the popup stays up.
            openedTags.Remove(part);
            closedTags.Add(part);
        });
        // Leaving here keeps the loop below from sending parts back while something still covers
        // the screen.
        return;
    }
    closed.ForEach([&](ecs::Entity part, HomeCloseAnimObjectComponent& anim, HomeAnimClosedTag&) {
        SlideTo(w, part, slide.openCurve, slide.openDuration, anim.targetPosition, anim.startPosition);
        closedTags.Remove(part);
        openedTags.Add(part);
    });
}

// ---- HomeSceneControlSystem ----

void HomeSceneControlSystem::OnAwake() {
    ecs::World& w = *world();
    w.GetPool<HomeSceneReadyControlComponent>().Set(w.CreateEntity(), {Slide(setting.get()).openDuration});
    const ecs::Entity blocker = w.CreateEntity();
    w.GetPool<StartPopupBlockerComponent>().Set(blocker, {kStartBlockerTime});
    w.GetPool<Ravi::Ecs::PopupBlockerComponent>().Add(blocker);
}

void HomeSceneControlSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    readyControl.ForEach([&](ecs::Entity e, HomeSceneReadyControlComponent& ready) {
        // With 0.5 seconds left and frames of 0.2, the time goes 0.3, 0.1, -0.1, and the event is
        // sent on the third frame. Removing the component afterwards keeps it from being sent
        // again.
        ready.time -= deltaTime;
        if (ready.time > 0) return;
        Ravi::Ecs::SendEvent(w, HomeEvent::HomeSceneReadyEvent{});
        w.GetPool<HomeSceneReadyControlComponent>().Remove(e);
    });
    blockers.ForEach([&](ecs::Entity, StartPopupBlockerComponent& blocker) { blocker.time -= deltaTime; });
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w))
        blockers.AddComponentForAll<StartPopupBlockerCanDestroyComponent>();
    // Stands between the tagging and the loop below so that blockers tagged just now can be
    // released in this same frame.
    w.Commit();
    releasable.ForEach(
        [&](ecs::Entity e, StartPopupBlockerComponent& blocker, StartPopupBlockerCanDestroyComponent&) {
            // Release needs both the tag and a spent timer. A blocker tagged early keeps its tag
            // and is tried again on later frames.
            if (blocker.time > 0) return;
            w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0});
            w.GetPool<StartPopupBlockerComponent>().Remove(e);
        });
}

// ---- PlayLevelSystem ----

bool IsOneShotStep(const Ravi::DataManager& dataManager, const Ravi::GameEventHolderSO* holder) {
    const Ravi::TreasureClimbData& climb = dataManager.GameData.treasureClimbData;
    if (!climb.isJoined || !climb.isStarted) return false;
    const auto* player = climb.GetPlayerData();
    if (!player || player->isEliminated) return false;
    // A missing holder, a missing event or one of another type all end as a null pointer here,
    // which the return below turns into false.
    const auto* settings = dynamic_cast<const GameEvents::TreasureClimb::TreasureClimbSO*>(
        holder ? holder->GetGameEventSO(Ravi::GameEventType::TreasureClimb) : nullptr);
    return settings && settings->IsOneShotLevel(player->levelIndex);
}

void PlayLevelSystem::SetPlayButtons(bool balloonRaceFinish) {
    if (!dataManager) return;
    const bool oneShot = IsOneShotStep(*dataManager, gameEventHolder.get());
    containers.ForEach([&](ecs::Entity, PlayButtonContainerComponent& container) {
        container.SetPlayButtons(oneShot, *dataManager, balloonRaceFinish);
    });
}

void PlayLevelSystem::OnAwake() {
    if (!dataManager) {
        engine::Log::Error("PlayLevelSystem: no DataManager injected; the play buttons show no level");
        return;
    }
    world()->Commit();
    const std::string level = std::to_string(dataManager->GameData.level);
    playButtons.ForEach([&](ecs::Entity, PlayButtonComponent& button) {
        if (engine::Text* text = button.levelText.Get()) text->text = level;
    });
    // Treats the balloon race as unfinished until an UpdatePlayButtonEvent says otherwise.
    SetPlayButtons(false);
}

void PlayLevelSystem::Play(bool oneShot) {
    leaving_ = true;
    // The mode is set before the load is requested, so it is already in place when the next scene
    // starts.
    frame::GameMode::GameModeType = oneShot ? frame::GameModeType::OneShot : frame::GameModeType::Normal;
    Game::ManagerSystem::SceneLoader::AsyncLoad(levelDatabase ? levelDatabase->mainSceneName : "game");
    world()->SetUpdateEnabled(false);
}

void PlayLevelSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const Ravi::UpdatePlayButtonEvent& update : Ravi::Ecs::ListenEvent<Ravi::UpdatePlayButtonEvent>(w))
        SetPlayButtons(update.balloonRaceFinish);

    const bool oneShot = Ravi::Ecs::HasEvent<PlayOneShotLevelEvent>(w);
    const bool normal = Ravi::Ecs::HasEvent<PlayLevelEvent>(w);
    const bool immediate = Ravi::Ecs::HasEvent<PlayLevelImmediatelyEvent>(w);
    // The immediate event overrides popups and blockers. A normal press with a popup open gives
    // false; the same press together with the immediate event gives true. A refused press is not
    // remembered, so the player has to press again.
    const bool goOn =
        (oneShot || normal) ? (popups.IsEmpty() && popupBlockers.IsEmpty()) || immediate : immediate;
    if (!goOn || leaving_) return;
    // The load is started from inside this loop, so without a health entity nothing loads. The
    // leaving_ test keeps a second such entity from starting another load.
    healths.ForEach([&](ecs::Entity e, CurrentHealthComponent& health) {
        if (leaving_) return;
        // Infinite health skips both the check component and the amount test. Otherwise the
        // component is added even when the amount is 0 and the load is refused. An amount of 1
        // passes, and nothing is subtracted here.
        if (!w.GetPool<InfiniteHealthComponent>().Has(e)) {
            w.GetPool<OutOfLifeCheckComponent>().Add(e);
            if (health.amount <= 0) return; // the out-of-lives popup takes over; nothing loads
        }
        // An immediate event without a one-shot press in the same frame arrives here with oneShot
        // false and starts a normal level.
        Play(oneShot);
    });
}

} // namespace ui

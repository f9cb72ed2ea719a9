/*
 * Counts active play on one timer entity and runs the timed level around it. Levels are matched
 * against the database's lists at awake and marked; once a marked level's data is there, the
 * set-up copies its limits, dresses the HUD clock and raises the input block, which the intro
 * popup lifts when it has been up long enough. The fail check and the clock display then both hold
 * the same total seconds against duration plus bonus. Starting, pausing and stopping go through
 * request components that the timer system uses up.
 */
#include "board/timer/TimerSystems.h"

#include "board/boxes/BoxRequests.h"
#include "common/audio/AudioRequests.h"
#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace board {

using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelState;
using Game::ManagerSystem::LevelStateComponent;

namespace {

// Screws that keep the clock running: on the board, not selected and not in a slot.
void NarrowToScrewsToTake(Ravi::Ecs::Query<ScrewComponent>& q) {
    // Shared by the timer and the clock display, so that counting and the warning phase end on the
    // same condition: every screw is selected or sits in a slot.
    q.Without<SelectedComponent>()
        .Without<PlacedOnColorSlotComponent>()
        .Without<PlacedOnGemericSlotComponent>();
}

void SetText(const engine::Handle<engine::Text>& handle, std::string_view text) {
    engine::Text* label = handle.Get();
    // Callers run every frame while the shown second changes far less often; comparing first
    // leaves the label untouched in between.
    if (label && label->text != text) label->text.assign(text);
}

} // namespace

// The result points into the caller's buffer and holds only until that buffer is written again.
std::string_view FormatClock(int seconds, std::array<char, 16>& buffer) {
    seconds = std::max(seconds, 0);
    // Minutes do not roll over into hours: 75 gives 01:15 and 3725 gives 62:05.
    const int n = std::snprintf(buffer.data(), buffer.size(), "%02d:%02d", seconds / 60, seconds % 60);
    // snprintf returns a negative number on failure and the full wanted length when the text is
    // cut, so the clamp keeps the view within the 15 characters the buffer can hold.
    return {buffer.data(), static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(buffer.size()) - 1))};
}

bool IsTimedLevel(const LevelDatabase& database, const LevelDataComponent& level, int lastPlayedLevelCount) {
    const int n = database.LevelCount();
    const int m = database.LoopLevelCount();
    int index = 0;
    const std::vector<int>* list = nullptr;
    if (level.looping) {
        // The double modulo keeps the index within 0 to m - 1 even for a level below n. With n =
        // 100 and m = 30, level 135 gives 5 and level 95 gives (-5 + 30) % 30 = 25. An empty loop
        // uses the plain offset, as a modulo by 0 is undefined.
        index = m == 0 ? level.level - n : ((level.level - n) % m + m) % m;
        list = &database.timerLevelLoopList;
    } else {
        // With n = 100 and originalIndex 7, the list is searched for 8 while lastPlayedLevelCount
        // is below 100, and for 7 from 100 on.
        index = lastPlayedLevelCount < n ? level.originalIndex + 1 : level.originalIndex;
        list = &database.timerLevelList;
    }
    return std::find(list->begin(), list->end(), index) != list->end();
}

// ---- TimerLevelCheckSystem ----

void TimerLevelCheckSystem::OnAwake() {
    if (!levelDatabase || !dataManager) {
        engine::Log::Warning(
            "TimerLevelCheckSystem: no LevelDatabase or DataManager injected; no level is timed");
        return;
    }
    ecs::World& w = *world();
    const int played = dataManager->GameData.lastPlayedLevelCount;
    // Runs once, over the level entities that exist at awake. The component set here is what the
    // set-up, the bonus, the fail check and the clock display look for.
    levels.ForEach([&](ecs::Entity e, LevelDataComponent& data) {
        if (IsTimedLevel(*levelDatabase, data, played)) w.GetPool<TimerLevelComponent>().Set(e, {});
    });
}

// ---- TimerSystem ----

void TimerSystem::OnAwake() {
    NarrowToScrewsToTake(screwsToTake);
    ecs::World& w = *world();
    // Made without TimerTickingComponent, so the total stays at 0 until a start request has been
    // handled.
    w.GetPool<TimerComponent>().Set(w.CreateEntity(), {});
}

void TimerSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& tickingTags = w.GetPool<TimerTickingComponent>();
    // Requests are handled in the order start, pause, stop, so a start and a pause in the same
    // frame leave the timer paused. Each commit comes before its event, so the tag change is in
    // the world by the time the event is out.
    startRequests.ForEach([&](ecs::Entity e, Game::ManagerSystem::StartTimerComponent&) {
        timers.ForEach([&](ecs::Entity timer, TimerComponent&) { tickingTags.Add(timer); });
        w.Commit();
        Ravi::Ecs::SendEvent(w, TimerStartedEvent{});
        w.GetPool<Game::ManagerSystem::StartTimerComponent>().Remove(e);
    });
    pauseRequests.ForEach([&](ecs::Entity e, PauseTimerComponent&) {
        timers.ForEach([&](ecs::Entity timer, TimerComponent&) { tickingTags.Remove(timer); });
        w.Commit();
        Ravi::Ecs::SendEvent(w, TimerPausedEvent{});
        w.GetPool<PauseTimerComponent>().Remove(e);
    });
    stopRequests.ForEach([&](ecs::Entity e, StopTimerComponent&) {
        timers.ForEach([&](ecs::Entity timer, TimerComponent& t) {
            tickingTags.Remove(timer);
            t.totalSeconds = 0;
        });
        w.Commit();
        Ravi::Ecs::SendEvent(w, TimerStoppedEvent{});
        w.GetPool<StopTimerComponent>().Remove(e);
    });
    // Applies the request removals, which come after the last commit inside each loop.
    w.Commit();

    bool started = false;
    levels.ForEach([&](ecs::Entity, LevelStateComponent& s) {
        started = started || s.levelState == LevelState::Started;
    });
    // These conditions hold the count without touching the ticking tag, so when a popup closes the
    // timer goes on from the same total with no new start request.
    if (!started || !popups.IsEmpty() || screwsToTake.IsEmpty()) return;
    ticking.ForEach(
        [&](ecs::Entity, TimerComponent& t, TimerTickingComponent&) { t.totalSeconds += deltaTime; });
}

// ---- TimerLevelInitSystem ----

void TimerLevelInitSystem::OnAwake() {
    // The set-up waits for the level's data and, through the init tag it adds at the end, runs
    // once per level.
    newTimedLevels.With<LevelDataInjectedComponent>().Without<TimerLevelInitComponent>();
}

void TimerLevelInitSystem::OnUpdate(float) {
    ecs::World& w = *world();
    newTimedLevels.ForEach([&](ecs::Entity level, LevelDataComponent& data, TimerLevelComponent& timed) {
        // The awake check judged data.level, but the level played in its place may fall on another
        // index: with n = 100 and m = 30, level 135 is looked up as 5 and level 136 as 6. The
        // question is therefore asked again for playedLevel.
        if (data.playedLevel != data.level && levelDatabase && dataManager) {
            LevelDataComponent played = data;
            played.level = data.playedLevel;
            if (!IsTimedLevel(*levelDatabase, played, dataManager->GameData.lastPlayedLevelCount)) {
                engine::Log::Warning("TimerLevelInitSystem: level " + std::to_string(data.playedLevel) +
                                     ", played in place of level " + std::to_string(data.level) +
                                     ", is not timed");
                // Without this component the level no longer matches this query, the fail check or
                // the clock display, so the early return needs no init tag.
                w.GetPool<TimerLevelComponent>().Remove(level);
                return;
            }
        }
        if (const auto* scene = dynamic_cast<const SceneLevel*>(data.currentLevel)) {
            timed.duration = scene->duration;
            timed.keepPlayingBonus = scene->keepPlayingBonusTime;
        } else {
            engine::Log::Error(
                "TimerLevelInitSystem: the timed level is not a scene level; it has no time limit");
        }
        const bool hard = w.GetPool<HardLevelComponent>().Has(level);
        indicators.ForEach([&](ecs::Entity e, TimerLevelIndicatorComponent& indicator) {
            if (engine::GameObject* parent = indicator.parent.Get()) parent->SetActive(true);
            // A hard level needs a list of at least three skins; with a shorter one the clock
            // keeps the skeleton it has.
            const std::size_t skin = hard ? 2 : 1;
            if (engine::SkeletonGraphic* clock = indicator.clockGraph.Get();
                clock && skin < indicator.clockSkins.size()) {
                clock->SetSkeleton(indicator.clockSkins[skin]);
                clock->AnimationState().SetAnimation(0, indicator.clockDefaultReference, true);
            }
            // TimerUiSystem asks for this tag, so it leaves a clock alone until the tag is on.
            w.GetPool<ActiveComponent>().Add(e);
        });
        // The block is an entity of its own: TimerLevelMenuDisplaySystem opens the intro for it
        // and takes the block away later.
        w.GetPool<common::TimerWarningShowingComponent>().Add(w.CreateEntity());
        w.GetPool<TimerLevelInitComponent>().Add(level);
    });
}

// ---- TimerLevelMenuDisplaySystem ----

void TimerLevelMenuDisplaySystem::OnAwake() {
    toSpawn.Without<TimerMenuSpawnedComponent>();
}

void TimerLevelMenuDisplaySystem::OnUpdate(float deltaTime) {
    // Nothing below runs in the meantime: the popup is not asked for, and the age of an open timed
    // intro does not advance.
    if (!hardMenus.IsEmpty()) return; // the hard level's intro goes first
    ecs::World& w = *world();
    toSpawn.ForEach([&](ecs::Entity e, common::TimerWarningShowingComponent&) {
        // Tagged before the prefab is looked at, so a missing prefab is logged once and not every
        // frame.
        w.GetPool<TimerMenuSpawnedComponent>().Add(e);
        if (prefabHolder && prefabHolder->timerLevelMenu)
            Ravi::Ecs::PopupUtility::PopupOpenRequest(
                w, prefabHolder->timerLevelMenu, Ravi::Ecs::PopupRequestType::Open, kTimerLevelMenuPriority);
        else
            engine::Log::Error(
                "TimerLevelMenuDisplaySystem: PrefabHolder.timerLevelMenu is not set; no intro popup");
    });
    int duration = 0;
    timedLevels.ForEach([&](ecs::Entity, TimerLevelComponent& t) { duration = t.duration; });
    const float block = setting ? setting->timerFeatureUiSetting.uiBlockDuration : 1.f;
    bool lift = false;
    menus.ForEach([&](ecs::Entity, TimerLevelMenuComponent& menu) {
        SetText(menu.timerText, FormatClock(duration, text_));
        menu.time += deltaTime;
        // The age must pass the block time, not just reach it: with a block of 1 and frames of
        // 0.25 seconds, the fourth frame stands at 1.0 and the fifth, at 1.25, lifts it.
        lift = lift || menu.time > block;
    });
    // From here on TimerLevelMenuCloseSystem, which ignores presses while the block is up, lets a
    // press close the intro.
    if (lift) showing.RemoveComponentForAll<common::TimerWarningShowingComponent>();
}

// ---- TimerLevelMenuCloseSystem ----

void TimerLevelMenuCloseSystem::OnAwake() {
    // A closing menu already has DestroyComponent; leaving it out keeps a second press from firing
    // the trigger again and starting the delay anew.
    openMenus.Without<Game::ManagerSystem::DestroyComponent>();
}

void TimerLevelMenuCloseSystem::OnUpdate(float) {
    if (!showing.IsEmpty() || !inputData || !inputData->mouseButtonDown) return;
    ecs::World& w = *world();
    openMenus.ForEach([&](ecs::Entity e, TimerLevelMenuComponent& menu) {
        if (engine::Animator* animator = menu.animator.Get())
            animator->SetTrigger(kTimerLevelMenuCloseTrigger);
        // The delay keeps the popup in place while its closing animation plays.
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {kTimerLevelMenuCloseSeconds});
    });
}

// ---- TimerBonusTimeSystem ----

void TimerBonusTimeSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, Game::ManagerSystem::AddExtraTimeComponent&) {
        // A continue moves the limit and leaves totalSeconds alone. With a duration of 60 and a
        // bonus of 30, two continues make bonusDuration 60 and the limit 120.
        timedLevels.ForEach([&](ecs::Entity, TimerLevelComponent& t) {
            ++t.bonusUsedCount;
            t.bonusDuration += t.keepPlayingBonus;
        });
        // Goes out once per request, even when no level is timed.
        Ravi::Ecs::SendEvent(w, ExtraTimeAddedEvent{});
        w.GetPool<Game::ManagerSystem::AddExtraTimeComponent>().Remove(e);
    });
}

// ---- TimerPauseSystem ----

void TimerPauseSystem::OnAwake() {
    openBoxes.Without<ModuleOccupiedComponent>();
}

void TimerPauseSystem::OnUpdate(float) {
    if (!openBoxes.IsEmpty()) return;
    ecs::World& w = *world();
    // Only a ticking timer is asked to pause. Once TimerSystem has handled the request the tag is
    // gone, and this loop finds nothing more to ask.
    ticking.ForEach([&](ecs::Entity e, TimerComponent&, TimerTickingComponent&) {
        w.GetPool<PauseTimerComponent>().Add(e);
    });
}

// ---- TimerFailSystem ----

void TimerFailSystem::OnAwake() {
    // Before the set-up duration is 0, and a limit of 0 would count as reached at once.
    timedLevels.With<TimerLevelInitComponent>();
}

void TimerFailSystem::OnUpdate(float) {
    ecs::World& w = *world();
    timedLevels.ForEach([&](ecs::Entity, TimerLevelComponent& t, LevelStateComponent& state) {
        if (state.levelState != LevelState::Started) return;
        const float limit = static_cast<float>(t.duration + t.bonusDuration);
        bool out = false;
        // Reaching the limit is enough: with 60 seconds and a bonus of 30, a total of exactly 90
        // is a time-out.
        timers.ForEach([&](ecs::Entity, TimerComponent& timer) { out = out || timer.totalSeconds >= limit; });
        if (out) SendLevelFail(w, Game::ManagerSystem::FailType::TimeOut);
    });
}

// ---- TimerUiSystem ----

void TimerUiSystem::OnAwake() {
    NarrowToScrewsToTake(screwsToTake);
    timedLevels.With<TimerLevelInitComponent>();
}

void TimerUiSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const bool won = Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(w);
    const ecs::Entity levelEntity = timedLevels.FirstOrDefault();
    const ecs::Entity timerEntity = timers.FirstOrDefault();
    if (!levelEntity || !timerEntity) return;
    const TimerLevelComponent& timed = w.GetPool<TimerLevelComponent>().Get(levelEntity);
    const float t = w.GetPool<TimerComponent>().Get(timerEntity).totalSeconds;
    const TimerFeatureUiSetting defaults;
    const TimerFeatureUiSetting& ui = setting ? setting->timerFeatureUiSetting : defaults;
    const int b = timed.bonusDuration;
    const int limit = timed.duration + b;
    // Rounded up, so the clock shows 00:01 until the limit is really reached: with a limit of 90,
    // a total of 89.2 gives 1 and 90 gives 0. A total past the limit stays at 0.
    const int s = std::max(0, static_cast<int>(std::ceil(static_cast<float>(limit) - t)));
    // The used share of the bar, which always spans one duration; bonus time shifts it back. With
    // a duration of 60 and a bonus of 30, a total of 20 is held at 0, 45 gives 0.25 and 90 gives
    // 1. A duration of 0 counts as used up, which avoids the division.
    const float g =
        timed.duration > 0
            ? std::clamp((t - static_cast<float>(b)) / static_cast<float>(timed.duration), 0.f, 1.f)
            : 1.f;
    // Whichever threshold is met first starts the warning. Were they a share of 0.2 and 15
    // seconds, a level of 60 seconds would warn at 15 left, since its share is only 12, and one of
    // 100 seconds at 20 left.
    const bool warn =
        ((1 - g) <= ui.warning || ui.minWarningDuration >= static_cast<float>(s)) && !screwsToTake.IsEmpty();
    auto& warningTags = w.GetPool<TimerWarningComponent>();
    bool any = false;
    indicators.ForEach([&](ecs::Entity, TimerLevelIndicatorComponent& indicator, ActiveComponent&) {
        any = true;
        if (won)
            if (engine::GameObject* parent = indicator.parent.Get()) parent->SetActive(false);
        SetText(indicator.timeLeftText, FormatClock(s, text_));
        engine::SkeletonGraphic* clock = indicator.clockGraph.Get();
        // The tag on the timer entity remembers the phase, so the looping animation is set when
        // the phase changes and not started over every frame.
        if (!warningTags.Has(timerEntity) && warn) {
            warningTags.Add(timerEntity);
            if (clock) clock->AnimationState().SetAnimation(0, indicator.clockWarningReference, true);
        } else if (warningTags.Has(timerEntity) && !warn) {
            warningTags.Remove(timerEntity);
            if (clock) clock->AnimationState().SetAnimation(0, indicator.clockDefaultReference, true);
        }
        if (engine::SkeletonGraphic* slider = indicator.sliderGraph.Get(); slider && slider->skeletonData()) {
            const engine::SkeletonAnimation* yellow =
                slider->skeletonData()->FindAnimation(indicator.sliderYellowReference);
            // Maps the share into the configured part of the animation: with a range of 0.1 to
            // 0.9, g = 0.5 gives 0.5, which poses a 2-second animation at 1.0. If the yellow
            // animation is not found, the pose time is 0.
            const float v =
                ui.timerSliderRemapValue.x + (ui.timerSliderRemapValue.y - ui.timerSliderRemapValue.x) * g;
            slider->PoseAt(warn ? indicator.sliderRedReference : indicator.sliderYellowReference,
                           v * (yellow ? yellow->duration : 0.f));
        }
    });
    // The last seconds tick, one tick a second, while no popup is up.
    if (any && warn && popups.IsEmpty() && s != lastTick_) {
        lastTick_ = s;
        common::RequestAudio(w, common::AudioType::TimerWarningTick);
    }
    // The value -1 is one s never takes, so when bonus time ends a warning, the next one ticks
    // from its first second even if that number was the last one heard.
    if (!warn) lastTick_ = -1;
}

// ---- providers ----

void RegisterTimerTypes() {
    Ravi::Ecs::RegisterProvider<TimerLevelIndicatorProvider>(
        "TimerLevelIndicatorProvider", [](const engine::Fields& f, TimerLevelIndicatorProvider& p) {
            auto& c = p.value;
            f.Ref("parent", c.parent);
            common::RefComponent(f, "animator", c.animator);
            common::RefComponent(f, "timeLeftText", c.timeLeftText);
            common::RefComponent(f, "sliderGraph", c.sliderGraph);
            common::RefComponent(f, "clockGraph", c.clockGraph);
            c.sliderYellowReference = f.String("sliderYellowReference", "yellow");
            c.sliderRedReference = f.String("sliderRedReference", "red");
            c.clockDefaultReference = f.String("clockDefaultReference", "default");
            c.clockWarningReference = f.String("clockWarningReference", "warning");
            // Entries that are not strings are skipped and later ones move up a place, which
            // matters because the set-up picks a skin by its index.
            if (f.Has("clockSkins") && f.json()["clockSkins"].is_array())
                for (const auto& skin : f.json()["clockSkins"])
                    if (skin.is_string()) c.clockSkins.push_back(skin.get<std::string>());
        });
    Ravi::Ecs::RegisterProvider<TimerLevelMenuProvider>(
        "TimerLevelMenuProvider", [](const engine::Fields& f, TimerLevelMenuProvider& p) {
            common::RefComponent(f, "animator", p.value.animator);
            common::RefComponent(f, "timerText", p.value.timerText);
        });
}

} // namespace board

/*
 * Runs the per-frame bookkeeping around a level: counting starts, remembering an unfinished level,
 * adding up play time, handling continues and sending the end or restart. The systems do not call
 * each other; they work through events, request components, the level entity's components and the
 * saved GameData. A continue request is priced, then either granted, which puts the level back
 * into play, or refused.
 */
#include "board/level/LevelFlowSystems.h"

#include "board/holding/HoldingSlotComponents.h"
#include "board/level/LevelSave.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/input/InputBlockTags.h"
#include "common/items/ItemsSave.h"
#include "common/level/GameMode.h"
#include "common/level/GiveUpEvent.h"
#include "common/shop/ShopRequests.h"
#include "engine/Log.h"

namespace Game::ManagerSystem {

// ---- LevelStartCountSystem ----

void LevelStartCountSystem::OnAwake() {
    if (!_dataManager)
        engine::Log::Warning("LevelStartCountSystem: no DataManager injected; starts are not counted");
}

void LevelStartCountSystem::OnUpdate(float) {
    if (!_dataManager) return;
    ecs::World& w = *world();
    auto& data = _dataManager->GameData;
    // The start is counted before the win is read, so a level started and won in one frame still
    // reports that start. Three starts with a win on the third report 3, and the count goes back
    // to 0 for the next level.
    if (Ravi::Ecs::HasEvent<LevelStartedEvent>(w)) {
        ++data.tryCountForActiveLevel;
        _dataManager->Save();
    }
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(w)) {
        LevelPassedEvent passed;
        passed.count = data.tryCountForActiveLevel;
        Ravi::Ecs::SendEvent(w, passed);
        data.tryCountForActiveLevel = 0;
        _dataManager->Save();
    }
}

// ---- LastLevelGiveUpControlSystem ----

void LastLevelGiveUpControlSystem::OnAwake() {
    if (!_dataManager) {
        engine::Log::Warning(
            "LastLevelGiveUpControlSystem: no DataManager injected; give-ups are not remembered");
        return;
    }
    ecs::World& w = *world();
    auto& data = _dataManager->GameData;
    if (data.lastLevelGiveUp) {
        // lastLevelGameModeType still holds the mode saved at the previous scene start, so the tag
        // matches the level that was left. It has to be read before the assignment below replaces
        // it with the current mode.
        switch (static_cast<int>(data.lastLevelGameModeType)) {
        case 0:
            w.GetPool<LastLevelGiveUpComponent>().Add(w.CreateEntity());
            break;
        case 1:
            w.GetPool<LastOneShotLevelGiveUpComponent>().Add(w.CreateEntity());
            break;
        default:
            break;
        }
        // Clearing the flag keeps the next scene start from making the tag again; a mode with no
        // tag of its own clears it too.
        _dataManager->Level().LastLevelGiveUpReset();
    }
    data.lastLevelGameModeType =
        static_cast<Ravi::GameModeTypes>(static_cast<int>(frame::GameMode::GameModeType));
    _dataManager->Save();
}

void LastLevelGiveUpControlSystem::OnUpdate(float) {
    if (!_dataManager) return;
    ecs::World& w = *world();
    // The flag is saved as soon as the level starts, so leaving the game mid-level still counts as
    // a give-up at the next scene start. The win is checked second and so prevails when both
    // events fall in one frame.
    if (Ravi::Ecs::HasEvent<LevelStartedEvent>(w) || Ravi::Ecs::HasEvent<common::GiveUpEvent>(w))
        _dataManager->Level().LastLevelGiveUp();
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(w)) _dataManager->Level().LastLevelGiveUpReset();
}

// ---- LevelTimeSystem ----

void LevelTimeSystem::OnUpdate(float deltaTime) {
    if (!popupQuery.IsEmpty()) return;
    levelQuery.ForEach([&](ecs::Entity, LevelDataComponent& data, LevelStateComponent& state) {
        if (state.levelState == LevelState::Started) data.playTime += deltaTime;
    });
}

// ---- LevelContinueSystem ----

void LevelContinueSystem::OnUpdate(float) {
    ecs::World& w = *world();
    for (const KeepPlayingAttendedEvent& request : Ravi::Ecs::ListenEvent<KeepPlayingAttendedEvent>(w)) {
        const ecs::Entity level = levelQuery.FirstOrDefault();
        const int cost = Cost(request.type, level);
        // Checked ahead of the money, so no coins are taken for a timed-out level that has no
        // bonus time to give. The DataManager check must likewise stay before the branch that
        // reads its GameData.
        if (request.type == FailType::TimeOut && !board::TimeOutContinueOffered(w, level)) {
            engine::Log::Warning("LevelContinueSystem: the level has no bonus time; the continue is refused");
        } else if (!_dataManager) {
            engine::Log::Error("LevelContinueSystem: no DataManager injected; the continue is refused");
        } else if (request.isFree || _dataManager->GameData.money >= cost) {
            if (!request.isFree)
                _dataManager->Items().AddItem(Ravi::ItemType::Coin, -cost,
                                              std::string(FailTypeName(request.type)));
            Grant(request);
        } else {
            Ravi::Ecs::SendEvent(w, common::OpenShopEvent{{}, common::ShopOpenCommands::Coin});
            Ravi::Ecs::SendEvent(w, KeepPlayingCantAffordEvent{});
        }
        bombExplodedQuery.RemoveComponentForAll<common::BombExplodedComponent>();
        w.Commit();
    }
}

int LevelContinueSystem::Cost(FailType type, ecs::Entity level) const {
    static const common::PriceList kDefaults;
    const common::PriceList& prices = _priceList ? *_priceList : kDefaults;
    // This is the number of continues already granted, so the first is priced at count 0 and the
    // second at 1; without a level entity it is 0. Fail types other than OutOfSlots share the bomb
    // prices.
    const int count = level ? world()->GetPool<LevelDataComponent>().Get(level).keepPlayingCount : 0;
    return type == FailType::OutOfSlots ? prices.GetLevelContinueCost(count)
                                        : prices.GetLevelContinueBombCost(count);
}

void LevelContinueSystem::Grant(const KeepPlayingAttendedEvent& request) {
    ecs::World& w = *world();
    const ecs::Entity level = levelQuery.FirstOrDefault();
    if (!level) {
        engine::Log::Error("LevelContinueSystem: no level entity; the continue is dropped");
        return;
    }
    switch (request.type) {
    case FailType::OutOfSlots:
        for (int i = 0; i < 2; ++i)
            w.GetPool<board::SpawnNewSlotComponent>().Add(w.CreateEntity());
        break;
    case FailType::IceLast:
    case FailType::ShutterLast:
        w.GetPool<StripIceComponent>().Add(w.CreateEntity());
        w.GetPool<StripShutterComponent>().Add(w.CreateEntity());
        break;
    case FailType::TimeOut:
        w.GetPool<AddExtraTimeComponent>().Add(w.CreateEntity());
        break;
    default:
        hiddenQuery.AddComponentForAll<board::ShowComponent>();
        break;
    }
    // From here on the steps are the same for every fail type and undo the fail itself: the
    // instant-fail and input-block tags go, and the level returns to Started, the state in which
    // LevelTimeSystem counts play time.
    instantFailQuery.RemoveComponentForAll<board::InstantFailComponent>();
    _inputBlockQuery.RemoveComponentForAll<common::InputBlockComponent>();
    levelQuery.ForEach([&](ecs::Entity e, LevelDataComponent&, LevelStateComponent& state) {
        state.levelState = LevelState::Started;
        w.GetPool<Game::ManagerSystem::LevelResultSentComponent>().Remove(e); // the level may end again
    });
    // The fail menu takes its popup away on this event. No live event runs yet, so no give-up
    // step shown before the continue has anything to report.
    Ravi::Ecs::SendEvent(w, KeepPlayingPurchasedEvent{});
    // Cost has already used the old count for this continue; the raised one sets the price of the
    // next, even for a second request in the same frame.
    ++w.GetPool<LevelDataComponent>().Get(level).keepPlayingCount;
}

// ---- LevelEndSystem ----

void LevelEndSystem::OnAwake() {
    if (!setting) engine::Log::Warning("LevelEndSystem: no Setting injected; delayed requests use 1 s");
}

void LevelEndSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const float endDelay = setting ? setting->levelEndDelay : 1.f;
    const float restartDelay = setting ? setting->levelRestartDelay : 1.f;
    instantQuery.ForEach([&](ecs::Entity e, LevelEndInstantComponent&) {
        w.GetPool<LevelEndInstantComponent>().Remove(e);
        Ravi::Ecs::SendEvent(w, LevelEndEvent{});
    });
    delayedQuery.ForEach([&](ecs::Entity e, LevelEndDelayedComponent& request) {
        request.timer += deltaTime;
        // The comparison is strict: with a delay of 1 s and frames of 0.5 s the timer reads 0.5,
        // 1.0 and 1.5, and the event goes out on the third frame. Removing the request as it fires
        // keeps it from sending a second event.
        if (request.timer > (request.useCustomDuration ? request.customDuration : endDelay)) {
            w.GetPool<LevelEndDelayedComponent>().Remove(e);
            Ravi::Ecs::SendEvent(w, LevelEndEvent{});
        }
    });
    restartQuery.ForEach([&](ecs::Entity e, LevelRestartDelayedComponent& request) {
        request.timer += deltaTime;
        if (request.timer > (request.useCustomDuration ? request.customDuration : restartDelay)) {
            w.GetPool<LevelRestartDelayedComponent>().Remove(e);
            Ravi::Ecs::SendEvent(w, LevelRestartEvent{});
        }
    });
}

} // namespace Game::ManagerSystem

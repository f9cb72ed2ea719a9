/*
 * Picks a level at awake, tries its successors until one loads, then turns each frame's events
 * into level state and at last a scene change. OnAwake makes the first choice and LoadLevel stores
 * it on the level entity. LoadFrom and OnLevelLoad then hand the load back and forth through
 * attempt_, inLoad_ and syncFailure_, with ChoiceAt naming each successor. The load token ties
 * callbacks to the newest load. OnUpdate reads results before leaving requests, so a win is
 * already in the save data when EndGoesHome looks at it.
 */
#include "board/level/LevelSystem.h"

#include "board/level/LevelSave.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"
#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace Game::ManagerSystem {

namespace {
std::string Describe(const board::Level* level) {
    return level ? "'" + level->name + "'" : "(none)";
}
} // namespace

LevelSystem::LevelSystem() = default;
LevelSystem::~LevelSystem() = default;

void LevelSystem::OnAwake() {
    ready_ = _levelDatabase && _dataManager;
    if (!ready_) {
        engine::Log::Error("LevelSystem: no LevelDatabase or DataManager injected; no level is played");
        return;
    }
    loadToken_ = std::make_shared<int>(0);
    playLevel_ = _dataManager->GameData.level;
    const auto& forced = common::LaunchOptions::Current().level;
    if (forced && *forced < 1)
        engine::Log::Warning("LevelSystem: --level " + std::to_string(*forced) +
                             " is not a level number; playing the saved level");

    // Called even when a level is forced, because the first call also sets up the save's counter;
    // its answer is used only for the saved level.
    const bool allPlayed = CheckAllLevelsPlayed();
    auto& db = *_levelDatabase;
    if (forced && *forced >= 1) {
        playLevel_ = *forced;
        engine::Log::Info("LevelSystem: playing level " + std::to_string(playLevel_) + " from --level");
        // Level numbers start at 1 and database positions at 0. With 10 main levels, --level 3
        // loads position 2, while --level 11 is past the end and goes to GetLevel as number 11.
        allPlayed_ = playLevel_ > db.LevelCount();
        if (allPlayed_) {
            bool inLoop = false;
            Level* level = db.GetLevel(playLevel_, inLoop);
            LoadLevel(level, playLevel_, inLoop);
        } else {
            LoadLevel(db.GetLevelDirect(playLevel_ - 1), playLevel_ - 1, false);
        }
        return;
    }
    allPlayed_ = allPlayed;
    if (allPlayed) {
        bool inLoop = false;
        Level* level = db.GetLevel(playLevel_, inLoop);
        LoadLevel(level, playLevel_, inLoop);
    } else {
        const int i = _dataManager->GameData.lastPlayedLevelCount;
        LoadLevel(db.GetLevelDirect(i), i, false);
    }
}

bool LevelSystem::CheckAllLevelsPlayed() {
    auto& data = _dataManager->GameData;
    const int n = _levelDatabase->LevelCount();
    if (!data.lastPlayedLevelSet) {
        data.lastPlayedLevelSet = true;
        // With 10 main levels, a save at level 5 gets 4 and one at level 15 gets 10. The counter
        // is kept apart from the level number, so if the main list later grows to 12, the player
        // at level 15 goes on at position 10.
        data.lastPlayedLevelCount = std::min(n, data.level - 1);
        _dataManager->Save();
    }
    return data.lastPlayedLevelCount >= n;
}

void LevelSystem::LoadLevel(Level* level, int levelIndex, bool inLoop) {
    ecs::World& w = *world();
    firstIndex_ = levelIndex;
    // The entity and its data have to exist before the load starts, since the callback can run
    // inside Load and OnLevelLoad writes to them.
    levelEntity_ = w.CreateEntity();
    LevelDataComponent data;
    data.currentLevel = level;
    data.looping = inLoop;
    data.level = playLevel_;
    data.playedLevel = playLevel_;
    data.originalIndex = levelIndex;
    w.GetPool<LevelDataComponent>().Set(levelEntity_, std::move(data));
    w.GetPool<LevelStateComponent>().Set(levelEntity_, {});

    auto& db = *_levelDatabase;
    // A database in test mode loads its test level or, without one, announces a loaded level at
    // once; LoadFrom's search for a replacement is not used.
    if (!db.isTest()) {
        LoadFrom(0, {level, levelIndex, inLoop});
    } else if (db.testLevel) {
        db.testLevel->Load(LoadCallback());
    } else {
        LevelLoadComplete();
    }
}

void LevelSystem::LevelLoadComplete() {
    LevelLoadedEvent e;
    e.level = playLevel_;
    Ravi::Ecs::SendEvent(*world(), e);
}

LevelSystem::Choice LevelSystem::ChoiceAt(int attempt) {
    auto& db = *_levelDatabase;
    Choice c;
    if (!allPlayed_) {
        // Main-sequence positions first; past its end, the loop as the following level numbers.
        const int position = firstIndex_ + attempt;
        if (position < db.LevelCount()) {
            c.level = db.GetLevelDirect(position);
            c.index = position;
            return c;
        }
        // Starting from position 8 of 10 main levels, attempt 1 gives position 9, and attempt 2
        // reaches position 10, which becomes level number 11 for GetLevel.
        c.index = position + 1;
    } else {
        c.index = firstIndex_ + attempt;
    }
    c.level = db.GetLevel(c.index, c.inLoop);
    return c;
}

int LevelSystem::MaxAttempts() const {
    // Every distinct level gets one chance before the system gives up.
    return std::max(1, _levelDatabase->LevelCount() + _levelDatabase->LoopLevelCount());
}

std::function<void(bool)> LevelSystem::LoadCallback() {
    // Raising the counter makes earlier callbacks stale, so only the newest load can report.
    // Dispose drops the system's hold on the token, after which lock() yields null and the
    // callback returns before it touches this.
    ++*loadToken_;
    return [this, token = std::weak_ptr<int>(loadToken_), generation = *loadToken_](bool loaded) {
        const auto live = token.lock();
        if (!live || *live != generation) return;
        OnLevelLoad(loaded);
    };
}

void LevelSystem::LoadFrom(int attempt, Choice choice) {
    const int limit = MaxAttempts();
    // A loop, not recursion: a failure reported inside Load comes back here, so a long run of bad
    // levels does not deepen the stack. A null level uses up an attempt too.
    for (;;) {
        if (choice.level) {
            if (world()->IsAlive(levelEntity_)) {
                auto& data = world()->GetPool<LevelDataComponent>().Get(levelEntity_);
                data.currentLevel = choice.level;
                data.looping = choice.inLoop;
                data.originalIndex = choice.index;
            }
            attempt_ = attempt;
            syncFailure_ = false;
            inLoad_ = true;
            choice.level->Load(LoadCallback());
            inLoad_ = false;
            if (!syncFailure_) return; // loading, or already announced
        }
        if (++attempt >= limit) {
            engine::Log::Error("LevelSystem: no level could be loaded; the game scene has no board");
            return;
        }
        choice = ChoiceAt(attempt);
        engine::Log::Warning("LevelSystem: trying level " + Describe(choice.level) + " instead");
    }
}

void LevelSystem::OnLevelLoad(bool loaded) {
    if (loaded) {
        // Each level skipped before this one moved play on by one level number.
        if (world()->IsAlive(levelEntity_))
            world()->GetPool<LevelDataComponent>().Get(levelEntity_).playedLevel = playLevel_ + attempt_;
        LevelLoadComplete();
        return;
    }
    const Level* failed = nullptr;
    if (world()->IsAlive(levelEntity_))
        failed = world()->GetPool<LevelDataComponent>().Get(levelEntity_).currentLevel;
    engine::Log::Warning("LevelSystem: level " + Describe(failed) + " did not load; skipping it");
    // A failure that arrives while the scene is being left must not start another load, and a test
    // level has no successor.
    if (leaving_ || _levelDatabase->isTest()) return;
    if (inLoad_) {
        syncFailure_ = true; // LoadFrom moves on once Load returns
        return;
    }
    // Reached by a failure reported after Load has returned, when LoadFrom's loop is no longer
    // running and has to be entered again.
    const int next = attempt_ + 1;
    if (next >= MaxAttempts()) {
        engine::Log::Error("LevelSystem: no level could be loaded; the game scene has no board");
        return;
    }
    const Choice choice = ChoiceAt(next);
    engine::Log::Warning("LevelSystem: trying level " + Describe(choice.level) + " instead");
    LoadFrom(next, choice);
}

void LevelSystem::OnUpdate(float) {
    if (!ready_) return;
    ecs::World& w = *world();
    const ecs::Entity entity = levelQuery.FirstOrDefault();
    if (!entity) return;
    Level* currentLevel = w.GetPool<LevelDataComponent>().Get(entity).currentLevel;
    LevelState& state = w.GetPool<LevelStateComponent>().Get(entity).levelState;
    if (state != LevelState::Finish) resultTaken_ = false; // a continued level may still end

    for (const auto& e : Ravi::Ecs::ListenEvent<LevelStartedEvent>(w)) {
        (void)e;
        state = LevelState::Started;
        w.GetPool<StartTimerComponent>().Add(w.CreateEntity());
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelSuccessEvent>(w)) {
        (void)e;
        // A level has one result: a win reported again (or after a loss that was not
        // continued) must not raise the level twice. The state cannot tell: the board's result
        // check marks the level finished as it sends the win.
        if (resultTaken_) {
            engine::Log::Warning("LevelSystem: the level already has a result; LevelSuccessEvent ignored");
            continue;
        }
        auto& data = _dataManager->GameData;
        // The counter stops at the number of main levels, the value CheckAllLevelsPlayed compares
        // it with, while the level number goes on rising.
        if (data.lastPlayedLevelCount < _levelDatabase->LevelCount()) ++data.lastPlayedLevelCount;
        _dataManager->Level().LevelUp(); // saves the counter too
        state = LevelState::Finish;
        resultTaken_ = true;
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelFailEvent>(w)) {
        engine::Log::Info("LevelSystem: the level failed (" + std::string(FailTypeName(e.type)) + ")");
        state = LevelState::Finish;
        resultTaken_ = true;
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelEndEvent>(w)) {
        (void)e;
        // leaving_ is tested here as well as in LeaveScene, so that a later request does not
        // dispose of the level a second time.
        if (!leaving_ && currentLevel) currentLevel->Dispose();
        LeaveScene("LevelEndEvent", EndGoesHome());
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelRestartEvent>(w)) {
        (void)e;
        if (!leaving_ && currentLevel) currentLevel->Dispose();
        LeaveScene("LevelRestartEvent", false);
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<GoHomeEvent>(w)) {
        (void)e;
        if (!leaving_ && currentLevel) currentLevel->Dispose();
        LeaveScene("GoHomeEvent", true);
    }

    if (_inputData && _inputData->mouseButtonDown && !_inputData->IsOnUI() && state == LevelState::NotStarted)
        Ravi::Ecs::SendEvent(w, LevelStartedEvent{});
}

bool LevelSystem::EndGoesHome() const {
    const auto& data = _dataManager->GameData;
    const bool homeEnabled = Ravi::RemoteManager::HomeEnabled();
    const int firstHomeOpenLevel = Ravi::RemoteManager::FirstHomeOpenLevel();
    // The next level follows directly if home is disabled, or if more than one health is left and
    // the level is not past the opening level. With home enabled, an opening level of 5 and 2
    // health, level 5 stays in the main scene and level 6 goes home; with 1 health both go home.
    const bool nextLevel = !homeEnabled || (data.currentHealth > 1 && firstHomeOpenLevel >= data.level);
    return !nextLevel;
}

void LevelSystem::LeaveScene(const char* request, bool toHome) {
    if (leaving_) {
        engine::Log::Warning(std::string("LevelSystem: the scene is already being left; ") + request +
                             " ignored");
        return;
    }
    // Nothing in this class clears the flag, so one instance changes scene at most once by this
    // path.
    leaving_ = true;
    if (toHome)
        LoadHomeScene();
    else
        LoadMainScene();
}

void LevelSystem::LoadHomeScene() {
    SceneLoader::AsyncLoad(_levelDatabase->homeSceneName);
    world()->SetUpdateEnabled(false);
}

void LevelSystem::LoadMainScene() {
    SceneLoader::AsyncLoad(_levelDatabase->mainSceneName);
    world()->SetUpdateEnabled(false);
}

void LevelSystem::Dispose() {
    loadToken_.reset();
}

} // namespace Game::ManagerSystem

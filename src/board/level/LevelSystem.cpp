#include "board/level/LevelSystem.h"

#include "common/remote/RemoteManager.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/SceneLoader.h"

#include <algorithm>
#include <string>

namespace Game::ManagerSystem {

namespace {
std::string Describe(const Ravi::LevelSystem::Level* level) {
    return level ? "'" + level->name + "'" : "(none)";
}
} // namespace

LevelSystem::LevelSystem() = default;
LevelSystem::~LevelSystem() = default;

void LevelSystem::OnAwake() {
    _ready = _levelDatabase && _dataManager;
    if (!_ready) {
        engine::Log::Error("LevelSystem: no LevelDatabase or DataManager injected; no level is played");
        return;
    }
    _loadToken = std::make_shared<int>(0);
    _playLevel = _dataManager->GameData.level;
    const auto& forced = frame::LaunchOptions::Current().level;
    if (forced && *forced < 1)
        engine::Log::Warning("LevelSystem: --level " + std::to_string(*forced) +
                             " is not a level number; playing the saved level");

    const bool allPlayed = CheckAllLevelsPlayed();
    auto& db = *_levelDatabase;
    if (forced && *forced >= 1) {
        _playLevel = *forced;
        engine::Log::Info("LevelSystem: playing level " + std::to_string(_playLevel) + " from --level");
        _allPlayed = _playLevel > db.LevelCount();
        if (_allPlayed) {
            bool inLoop = false;
            Level* level = db.GetLevel(_playLevel, inLoop);
            LoadLevel(level, _playLevel, inLoop);
        } else {
            LoadLevel(db.GetLevelDirect(_playLevel - 1), _playLevel - 1, false);
        }
        return;
    }
    _allPlayed = allPlayed;
    if (allPlayed) {
        bool inLoop = false;
        Level* level = db.GetLevel(_playLevel, inLoop);
        LoadLevel(level, _playLevel, inLoop);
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
        data.lastPlayedLevelCount = std::min(n, data.level - 1);
        _dataManager->Save();
    }
    return data.lastPlayedLevelCount >= n;
}

void LevelSystem::LoadLevel(Level* level, int levelIndex, bool inLoop) {
    ecs::World& w = *world();
    _firstIndex = levelIndex;
    _levelEntity = w.CreateEntity();
    LevelDataComponent data;
    data.currentLevel = level;
    data.looping = inLoop;
    data.level = _playLevel;
    data.originalIndex = levelIndex;
    w.GetPool<LevelDataComponent>().Set(_levelEntity, std::move(data));
    w.GetPool<LevelStateComponent>().Set(_levelEntity, {});

    auto& db = *_levelDatabase;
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
    e.level = _playLevel;
    Ravi::Ecs::SendEvent(*world(), e);
}

LevelSystem::Choice LevelSystem::ChoiceAt(int attempt) {
    auto& db = *_levelDatabase;
    Choice c;
    if (!_allPlayed) {
        // Main-sequence positions first; past its end, the loop as the following level numbers.
        const int position = _firstIndex + attempt;
        if (position < db.LevelCount()) {
            c.level = db.GetLevelDirect(position);
            c.index = position;
            return c;
        }
        c.index = position + 1;
    } else {
        c.index = _firstIndex + attempt;
    }
    c.level = db.GetLevel(c.index, c.inLoop);
    return c;
}

int LevelSystem::MaxAttempts() const {
    // Every distinct level gets one chance before the system gives up.
    return std::max(1, _levelDatabase->LevelCount() + _levelDatabase->LoopLevelCount());
}

std::function<void(bool)> LevelSystem::LoadCallback() {
    ++*_loadToken;
    return [this, token = std::weak_ptr<int>(_loadToken), generation = *_loadToken](bool loaded) {
        const auto live = token.lock();
        if (!live || *live != generation) return;
        OnLevelLoad(loaded);
    };
}

void LevelSystem::LoadFrom(int attempt, Choice choice) {
    const int limit = MaxAttempts();
    for (;;) {
        if (choice.level) {
            if (world()->IsAlive(_levelEntity)) {
                auto& data = world()->GetPool<LevelDataComponent>().Get(_levelEntity);
                data.currentLevel = choice.level;
                data.looping = choice.inLoop;
                data.originalIndex = choice.index;
            }
            _attempt = attempt;
            _syncFailure = false;
            _inLoad = true;
            choice.level->Load(LoadCallback());
            _inLoad = false;
            if (!_syncFailure) return; // loading, or already announced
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
        LevelLoadComplete();
        return;
    }
    const Level* failed = nullptr;
    if (world()->IsAlive(_levelEntity))
        failed = world()->GetPool<LevelDataComponent>().Get(_levelEntity).currentLevel;
    engine::Log::Warning("LevelSystem: level " + Describe(failed) + " did not load; skipping it");
    if (_leaving || _levelDatabase->isTest()) return;
    if (_inLoad) {
        _syncFailure = true; // LoadFrom moves on once Load returns
        return;
    }
    const int next = _attempt + 1;
    if (next >= MaxAttempts()) {
        engine::Log::Error("LevelSystem: no level could be loaded; the game scene has no board");
        return;
    }
    const Choice choice = ChoiceAt(next);
    engine::Log::Warning("LevelSystem: trying level " + Describe(choice.level) + " instead");
    LoadFrom(next, choice);
}

void LevelSystem::OnUpdate(float) {
    if (!_ready) return;
    ecs::World& w = *world();
    const ecs::Entity entity = _levelQuery.FirstOrDefault();
    if (!entity) return;
    Level* currentLevel = w.GetPool<LevelDataComponent>().Get(entity).currentLevel;
    LevelState& state = w.GetPool<LevelStateComponent>().Get(entity).levelState;
    if (state != LevelState::Finish) _resultTaken = false; // a continued level may still end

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
        if (_resultTaken) {
            engine::Log::Warning("LevelSystem: the level already has a result; LevelSuccessEvent ignored");
            continue;
        }
        auto& data = _dataManager->GameData;
        if (data.lastPlayedLevelCount < _levelDatabase->LevelCount()) ++data.lastPlayedLevelCount;
        _dataManager->LevelUp(); // saves the counter too
        state = LevelState::Finish;
        _resultTaken = true;
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelFailEvent>(w)) {
        (void)e;
        state = LevelState::Finish;
        _resultTaken = true;
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelEndEvent>(w)) {
        (void)e;
        if (!_leaving && currentLevel) currentLevel->Dispose();
        LeaveScene("LevelEndEvent", EndGoesHome());
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelRestartEvent>(w)) {
        (void)e;
        if (!_leaving && currentLevel) currentLevel->Dispose();
        LeaveScene("LevelRestartEvent", false);
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<GoHomeEvent>(w)) {
        (void)e;
        if (!_leaving && currentLevel) currentLevel->Dispose();
        LeaveScene("GoHomeEvent", true);
    }

    if (_inputData && _inputData->mouseButtonDown && !_inputData->IsOnUI() && state == LevelState::NotStarted)
        Ravi::Ecs::SendEvent(w, LevelStartedEvent{});
}

bool LevelSystem::EndGoesHome() const {
    const auto& data = _dataManager->GameData;
    const bool homeEnabled = Ravi::RemoteManager::HomeEnabled();
    const int firstHomeOpenLevel = Ravi::RemoteManager::FirstHomeOpenLevel();
    const bool nextLevel = !homeEnabled || (data.currentHealth > 1 && firstHomeOpenLevel >= data.level);
    return !nextLevel;
}

void LevelSystem::LeaveScene(const char* request, bool toHome) {
    if (_leaving) {
        engine::Log::Warning(std::string("LevelSystem: the scene is already being left; ") + request +
                             " ignored");
        return;
    }
    _leaving = true;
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
    _loadToken.reset();
}

} // namespace Game::ManagerSystem

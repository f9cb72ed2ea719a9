#pragma once
#include "board/level/LevelComponents.h"
#include "board/level/LevelDatabase.h"
#include "common/data/DataManager.h"
#include "common/input/InputData.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

#include <memory>

namespace Game::ManagerSystem {

// The game scene's level manager. At its awake step it chooses the level from the save and the
// database, starts loading its scene and creates the level entity; each frame it moves the
// level's state from the level-result events, starts the level on the first touch off the
// interface, and leaves the scene when the level ends, is restarted or is abandoned.
//
// A level whose scene fails to load is skipped for the next one in play order (logged), so a
// broken level file cannot leave the player without a board.
//
// Developer aid: `--level N` (common::LaunchOptions::Current().level) makes every game scene of
// the run play level number N instead of the saved one. It changes nothing in the save by
// itself and a win raises the level as usual, but the app gives such runs a scratch copy of the
// preference store, so the device's save stays as it was.
class LevelSystem final : public Ravi::Ecs::UpdateSystem {
public:
    using Level = board::Level;

    LevelSystem();
    ~LevelSystem() override;

    Ravi::Ecs::Inject<board::LevelDatabase> _levelDatabase{this};
    Ravi::Ecs::Inject<Ravi::DataManager> _dataManager{this};
    Ravi::Ecs::Inject<InputData> _inputData{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    void Dispose() override;

    // Whether the player has played every main level; on the first call for a save, records
    // how far it got (and saves).
    bool CheckAllLevelsPlayed();
    // Starts loading level and creates the level entity. levelIndex is the main-sequence
    // position, or the player's level number once every main level was played.
    void LoadLevel(Level* level, int levelIndex, bool inLoop);
    // Announces the loaded level (LevelLoadedEvent).
    void LevelLoadComplete();
    // Both start the scene load and switch the world's update flag off.
    void LoadHomeScene();
    void LoadMainScene();

private:
    struct Choice {
        Level* level = nullptr;
        int index = 0;
        bool inLoop = false;
    };

    Choice ChoiceAt(int attempt);
    int MaxAttempts() const;
    void LoadFrom(int attempt, Choice choice);
    void OnLevelLoad(bool loaded);
    std::function<void(bool)> LoadCallback();
    // The first scene-leaving request of the frame wins; later ones are ignored (logged).
    void LeaveScene(const char* request, bool toHome);
    bool EndGoesHome() const;

    Ravi::Ecs::Query<LevelDataComponent, LevelStateComponent> levelQuery{this};

    bool ready_ = false;     // the database and the data manager were injected
    int playLevel_ = 0;      // the level number this scene plays
    bool allPlayed_ = false; // the choice came from the player's level number
    int firstIndex_ = 0;     // levelIndex of the choice
    int attempt_ = 0;        // how many levels in play order the current load is past the choice
    ecs::Entity levelEntity_;
    bool resultTaken_ = false; // the finished level's win or loss has been read
    bool leaving_ = false;
    bool inLoad_ = false; // inside Level::Load (a failure may be reported synchronously)
    bool syncFailure_ = false;
    // Load callbacks hold a weak copy: one arriving after this system or its load was
    // superseded does nothing.
    std::shared_ptr<int> loadToken_;
};

} // namespace Game::ManagerSystem

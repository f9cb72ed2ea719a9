#pragma once
#include "common/json/JsonFields.h"

#include <functional>
#include <string>

namespace board {

enum class LevelDifficulty { Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3, Level5 = 4, Level6 = 5 };

} // namespace board

template <> inline constexpr int common::kEnumCount<board::LevelDifficulty> = 6;

namespace board {

// One level: a designer asset that knows how to load and unload its content.
class Level {
public:
    virtual ~Level() = default;

    // The callback runs once the load has ended, with whether the content loaded (level
    // content is untrusted and may be refused); it may be empty.
    virtual void Load(std::function<void(bool loaded)> onLoadedCallback) = 0;
    virtual void Dispose() = 0;

    std::string name; // the asset's name, e.g. "Level 12"
};

// A level whose board is a scene, loaded additively into the game scene.
class SceneLevel : public Level {
public:
    int id = 0; // unique within the database's main list; remote orders name levels by it
    std::string sceneName;
    LevelDifficulty difficulty = LevelDifficulty::Level1;
    int duration = 0;             // seconds on the clock of a timed level
    int keepPlayingBonusTime = 0; // seconds a continue adds on a timed level

    void Load(std::function<void(bool loaded)> onLoadedCallback) override;
    void Dispose() override;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("name", s.name);
        v("id", s.id);
        v("sceneName", s.sceneName);
        v("difficulty", s.difficulty);
        v("duration", s.duration);
        v("keepPlayingBonusTime", s.keepPlayingBonusTime);
    }
};

} // namespace board

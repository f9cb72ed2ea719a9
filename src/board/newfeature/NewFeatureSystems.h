#pragma once
#include "board/newfeature/GameFeatures.h"
#include "board/newfeature/NewFeatureComponents.h"
#include "common/data/DataManager.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"

// The five systems of the feature announcements, in this order in the game's interface group.
namespace board {

// The bar's numbers for a window from fromLevel to unlockLevel with currentLevel won: n levels in
// the window, k of them done, the fill at time seconds into its fill animation.
struct FeatureProgress {
    int k = 0;
    int n = 0;
    float fill = 0;
};
FeatureProgress FeatureBarProgress(int fromLevel, int unlockLevel, int currentLevel, bool unlocked,
                                   float time, float fillDuration);

// Shared fields of the five.
class NewFeatureSystemBase : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<GameFeatures> gameFeatures{this};
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    void Dispose() override {}
};

// Drops last frame's feature; on a win, finds the feature ahead of the player.
class NewFeatureCheckSystem final : public NewFeatureSystemBase {
public:
    Ravi::Ecs::Query<NewFeatureExistsComponent> exists{this};
    void OnUpdate(float deltaTime) override;
};

// The win of a feature's own level unlocks it, and its popup waits for the next level (saved).
class NewFeatureUnlockedCheckSystem final : public NewFeatureSystemBase {
public:
    Ravi::Ecs::Query<NewFeatureExistsComponent> exists{this};
    void OnUpdate(float deltaTime) override;
};

// Fills every progress bar with the feature found.
class NewFeatureDisplayPrepSystem final : public NewFeatureSystemBase {
public:
    Ravi::Ecs::Query<NewFeatureExistsComponent> exists{this};
    Ravi::Ecs::Query<NewFeatureDisplayComponent> displays{this};
    void OnUpdate(float deltaTime) override;
};

// Draws every progress bar: k/n, the fill moving from (k-1)/n to k/n (full once unlocked).
class NewFeatureDisplayRenderSystem final : public NewFeatureSystemBase {
public:
    Ravi::Ecs::Query<NewFeatureDisplayComponent> displays{this};
    void OnUpdate(float deltaTime) override;

private:
    std::string text_; // kept, so a frame of the bar allocates nothing
};

// When the level after an unlock has loaded: the popup that introduces the feature.
class NewFeaturePopUpSystem final : public NewFeatureSystemBase {
public:
    void OnUpdate(float deltaTime) override;
};

} // namespace board

#pragma once
#include "board/newfeature/GameFeatures.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"

// New blocker features announced: a progress bar on the success screen counts the levels won on
// the way to the next feature, and the level after its unlock opens with a popup introducing it.
namespace board {

// The feature ahead of the player, made in the frame a win is processed and gone the next frame.
struct NewFeatureExistsComponent {
    GameFeature newFeature;
    bool unlocked = false;
    int lastUnlockedLevelBefore = 0;
};

// The progress bar on the success screen.
struct NewFeatureDisplayComponent {
    engine::Handle<engine::GameObject> parent;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> fillBar; // its fill amount shows the progress
    engine::Handle<engine::Text> message;  // "k/n"
    int beforeUnlockLevel = 0;
    int unlockLevel = 0;
    int fromLevel = 0;
    int currentLevel = 0;
    float time = 0;
    bool unlocked = false;
};

// The introduction popup; message shows the feature's own text.
struct NewFeaturePopUpComponent {
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> message;
};

class NewFeatureDisplayProvider final : public Ravi::Ecs::Provider<NewFeatureDisplayComponent> {
public:
    using Provider::Provider;
};

class NewFeaturePopUpProvider final : public Ravi::Ecs::Provider<NewFeaturePopUpComponent> {
public:
    using Provider::Provider;
    // Its button: the popup closes and goes a second later.
    void Close();
};

// Scene-file names: NewFeatureDisplayProvider "parent", "animator", "icon", "fillBar", "message";
// NewFeaturePopUpProvider "icon", "message" and "closeButton" (a Button that calls Close); all
// {"ref": id}.
void RegisterNewFeatureTypes();

} // namespace board

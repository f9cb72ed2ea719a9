#pragma once
#include "board/pieces/BoardProviders.h"
#include "common/input/InputData.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/UiComponents.h"
#include "events/videometer/VideoMeterComponents.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SkeletonGraphic;
} // namespace engine

// Behaviours a developer places in a test scene, or binds to a test button, to try one feature
// on its own (builds with the debug tools only). Nothing in the game adds or calls them; each
// acts on the running scene's world only where it is placed.
namespace debugtools {

// Two seconds after it starts, asks the publisher whether an offer may show at app start for a
// player worth 100; the answer is not used.
class TestScript final : public engine::Behaviour {
public:
    static constexpr float kDelay = 2;
    void Update() override;
    bool asked() const { return asked_; }

private:
    float elapsed_ = 0;
    bool asked_ = false;
};

// Test(kind): one reward picture worth 3 of the kind flies from this object.
class ParticleTest final : public engine::Behaviour {
public:
    void Test(Ravi::ItemType itemType);
};

// ChangeProgressBar: poses the bar's skeleton at rate of its animation and fills the test image
// to rate. Without a skeleton set it takes the one on its own object.
class ProgressBarTest final : public engine::Behaviour {
public:
    float rate = 0; // 0 .. 1
    std::string barAnimRef;
    engine::Handle<engine::SkeletonGraphic> barSkeletalView;
    engine::Handle<engine::Image> barTestImage;

    void Start() override;
    void ChangeProgressBar();
};

// Each frame a finger went down, every video-meter popup that was built plays "Hide".
class VideoMeterPopUpAnimTest final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Ravi::Ecs::PopupAnimationComponent, GameEvents::VideoMeter::VideoMeterCreatedTag>
        _videoMeterPopUpQuery{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> _inputData{this};

    void OnUpdate(float deltaTime) override;
};

// Reward popup requests of each kind with rewardDataList.
class RewardPopupTest final : public engine::Behaviour {
public:
    std::vector<Reward::RewardData> rewardDataList;

    void Button();
    void ButtonChest(const Reward::ChestSO* chest);
    // Three requests at once, as a finished city would queue them.
    void ButtonCity(const std::string& city);
};

// Popup queue requests of each kind for three templates; Close plays "Hide" and removes this
// object half a second later.
class PopupTest final : public engine::Behaviour {
public:
    static constexpr float kCloseDelay = 0.5f;

    engine::Handle<engine::Animator> animator;
    std::shared_ptr<const engine::Template> green, blue, red;

    void Blue();
    void Red();
    void Green();
    void GreenImmediate();
    void RedImmediate();
    void Close();
    void Update() override;

private:
    float closeIn_ = -1; // seconds until removal; < 0: not closing
};

// Records the order in which the level's screws start to move: each frame (unless playing), a
// moving screw's id is appended once; while a rope is pulling a screw the scan stops for that
// frame. A screw's id is its entity's index, stable for the level's run.
class LevelSaveHelper final : public engine::Behaviour {
public:
    float timeScale = 3;
    std::vector<board::ScrewProvider*> _allScrewProviders;
    std::vector<int> _playedScrewIdList;
    std::vector<int> _LastPlayedScrewIdList;
    bool _playing = false;
    bool _init = false;

    void Start() override;
    void Update() override;
};

// A frame-rate label: the frame time smoothed by a tenth each frame, shown as "(60 fps)".
class FPSDisplay final : public engine::Behaviour {
public:
    float _fontSize = 24;
    engine::Color _textColor{1, 1, 1, 1};
    engine::RectF _textRect{20, 20, 200, 20}; // from the canvas's top-left corner
    float _deltaTime = 0;
    std::string _text;

    // One frame of frameSeconds (unscaled): the smoothing and the text.
    void Step(float frameSeconds);
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Text> label_;
};

// Scene-file names of the placeable ones.
void RegisterTestBehaviourTypes();

} // namespace debugtools

#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/balloonrace/BalloonRaceComponents.h"

// The Balloon Race's scene behaviours on its templates.
namespace GameEvents::BalloonRace {

class BalloonRaceIconProvider final : public Ravi::Ecs::Provider<BalloonRaceIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps and shows its locked look.
    void SetLocked(bool locked);
    void Start() override;
};

class BalloonRaceStartPopUpProvider final : public Ravi::Ecs::Provider<BalloonRaceStartPopUpComponent> {
public:
    void StartClickHandler();
    void RefillClickHandler();
    void Start() override;
};

class BalloonRaceFailContentProvider final : public Ravi::Ecs::Provider<BalloonRaceFailContentComponent> {
public:
    void Start() override;
};

class BalloonRaceInGameNotificationProvider final
    : public Ravi::Ecs::Provider<BalloonRaceInGameNotificationComponent> {
public:
    void Start() override;
};

class BalloonRaceInGameAvatarProvider final : public Ravi::Ecs::Provider<BalloonRaceInGameAvatarComponent> {
public:
    void SetAvatar(const std::string& picture);
    void SetPlayerOutline();
};

// ---- the race menu ----

// The roads' side padding: wider on a squat screen (height / width below 1.7).
float RoadPadding(float screenHeight, float screenWidth);

class BalloonRaceMenuProvider final : public Ravi::Ecs::Provider<BalloonRaceMenuComponent> {
public:
    engine::Handle<engine::Button> chestButton;
    void ChestClickHandler();
    void Start() override;
};

class BalloonRaceRoadProvider final : public Ravi::Ecs::Provider<BalloonRaceRoadComponent> {
public:
    // The world position of the height of count index (clamped to the road's points).
    engine::Vec3 GetPoint(int index);
    void SetName(const std::string& text);
};

class BalloonRaceAvatarProvider final : public Ravi::Ecs::Provider<BalloonRaceAvatarComponent> {
public:
    engine::Color playerColor{0.24f, 0.55f, 1, 1};    // the player's envelope, "Blue"
    engine::Color otherColor{0.94f, 0.32f, 0.29f, 1}; // everybody else's, "Red"
    void SetColor(bool isUser);
    void SetAvatarImage(const std::string& picture);
    void SetLevel(int level);
    // Bags up to index k are gone (dropped on the way up); the others hang on.
    void SetPacks(int k);
    // Bag k falls off the screen under the menu's parent.
    void PackFall(int k, engine::Transform& menuParent);
    // Back on the ground: every bag back on, popping in.
    void SetLoopAnim();
};

class BalloonRaceMenuFailPopUpProvider final : public Ravi::Ecs::Provider<BalloonRaceMenuFailPopUpComponent> {
public:
    engine::Handle<engine::Button> continueButton;
    void ContinueClickHandler();
    void Start() override;
};

// A cloud drifting back and forth across its parent for ever.
class BalloonRaceCloud final : public engine::Behaviour {
public:
    enum class CloudType { Left = 0, Right = 1 };
    CloudType cloudType = CloudType::Left;
    float duration = 12;
    float delay = 0;
    void Start() override;
};

// Scene-file names of the race's behaviours.
void RegisterBalloonRaceProviderTypes();

} // namespace GameEvents::BalloonRace

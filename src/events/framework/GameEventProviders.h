#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "events/framework/GameEventComponents.h"

// The scene behaviours of the live-event framework: the home screen's icon area, the remaining-
// time labels, the icon clocks and the floating plus-count text.
namespace Ravi {

class GameEventCanvasProvider final : public Ecs::Provider<GameEventCanvasComponent> {};

class GameEventTimeTextProvider final : public Ecs::Provider<GameEventTimeTextComponent> {};

// The clock on an icon: the hand stands still until StartAnim, then ticks once a second.
class GameEventTimeClockProvider final : public Ecs::Provider<GameEventTimeClockComponent> {
public:
    engine::Handle<engine::Transform> hand;
    void StartAnim() { running_ = true; }
    bool running() const { return running_; }
    void Update() override;

private:
    bool running_ = false;
    float elapsed_ = 0;
};

struct HomeSceneIconPlusOneComponent {
    float yOffset = 60, startDelay = 0.2f, fadeDelay = 0.3f, fadeDuration = 0.4f, movementDuration = 0.7f;
    engine::Handle<engine::Text> tmp;
};

// "+3" over an icon: rises by yOffset and fades out.
class HomeSceneIconPlusOneProvider final : public Ecs::Provider<HomeSceneIconPlusOneComponent> {
public:
    void SetText(int plusCount);
    void Start() override;
};

// Writes the unlock level of its event into its label when made.
class GameEventIconLockProvider final : public Ecs::Provider<GameEventIconLockComponent> {
public:
    void Start() override;
};

class GameEventInfoButtonProvider final : public Ecs::Provider<GameEventInfoButtonComponent> {
public:
    // Asks the event's menu for its small info window at once.
    void ClickHandler();
    void Start() override;
};

class GameEventSmallInfoWindowProvider final : public Ecs::Provider<GameEventSmallInfoWindowComponent> {
public:
    void Show();
    // Stops taking presses, fades out, then removes itself.
    void Hide();
    // Shows itself; its close button (when the template names one) hides it.
    void Start() override;

    engine::Handle<engine::Button> hideButton;
};

// Closes its window: hides parentObject, or (destroy) asks parentProvider's window to close.
class WindowDeactivatorButtonProvider final : public Ecs::Provider<WindowDeactivatorButtonComponent> {
public:
    engine::Handle<engine::GameObject> parentObject;
    engine::Handle<engine::GameObject> parentProvider;
    bool destroy = false;
    void Deactivate();
    void Start() override;
};

// Turns its object endlessly, rotationSpeed degrees a second (z is the screen's axis).
class InfiniteRotator final : public engine::Behaviour {
public:
    engine::Vec3 rotationSpeed{0, 0, 0};
    void Update() override;
};

// Scene-file names of the framework's behaviours.
void RegisterGameEventTypes();

} // namespace Ravi

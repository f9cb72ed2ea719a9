#pragma once
#include "common/data/DataManager.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

// The home screen's parts that slide away while a covering popup is shown, the ready countdown
// and start blocker of its opening, and its play buttons.
namespace ui {

// One home UI part that slides: its laid-out anchored position and where it goes when moved away.
struct HomeCloseAnimObjectComponent {
    engine::Vec3 startPosition{};
    engine::Vec3 targetPosition{};
};
struct HomeAnimOpenedTag {}; // at, or moving to, startPosition
struct HomeAnimClosedTag {}; // at, or moving to, targetPosition
// On a popup that covers the home screen.
struct HomeUICloseComponent {};

struct HomeSceneReadyControlComponent {
    float time = 0; // seconds left until the ready event
};
struct StartPopupBlockerComponent {
    float time = 0; // seconds left of the blocker's minimum life
};
struct StartPopupBlockerCanDestroyComponent {};

struct PlayButtonComponent {
    engine::Handle<engine::Text> levelText;
};
struct OneShotPlayButtonComponent {};

// The home screen's play area: three alternative play buttons, one shown at a time.
struct PlayButtonContainerComponent {
    engine::Handle<engine::GameObject> playButton;
    engine::Handle<engine::GameObject> playBalloonButton;
    engine::Handle<engine::GameObject> playOneShotButton;

    // One-shot: only the one-shot button. Otherwise the balloon-race button while the race is joined
    // and not finished, else the normal one.
    void SetPlayButtons(bool isOneShot, const Ravi::DataManager& dataManager, bool isBalloonRaceFinish) const;
};

class HomeCloseAnimObjectProvider final : public Ravi::Ecs::Provider<HomeCloseAnimObjectComponent> {
public:
    using Provider::Provider;
};
class HomeUICloseProvider final : public Ravi::Ecs::Provider<HomeUICloseComponent> {
public:
    using Provider::Provider;
};
// On the normal play button: its Button sends PlayLevelEvent.
class PlayButtonProvider final : public Ravi::Ecs::Provider<PlayButtonComponent> {
public:
    using Provider::Provider;
    void Play();
    void Start() override;
};
// On the one-shot play button: its Button sends PlayOneShotLevelEvent.
class OneShotPlayButtonProvider final : public Ravi::Ecs::Provider<OneShotPlayButtonComponent> {
public:
    using Provider::Provider;
    void Play();
    void Start() override;
};
class PlayButtonContainerProvider final : public Ravi::Ecs::Provider<PlayButtonContainerComponent> {
public:
    using Provider::Provider;
};

void RegisterHomeTypes();

} // namespace ui

#pragma once
#include "board/level/LevelComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/data/DataManager.h"
#include "common/scene/SceneComponents.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "ui/menus/MenuComponents.h"

#include <vector>

namespace ui {

// The top menu: on from the level's load and after a granted continue, off on a win or a fail
// (off wins when both come in one frame).
class MainMenuSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<MainMenuComponent> menus{this};
    void OnUpdate(float deltaTime) override;
};

// The HUD: on from the level's first touch and after a granted continue, off on a win or a
// fail; forced on while a popup that needs it is open, and back as it was 0.2 s after the last
// such popup has gone.
class InGameMenuSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<InGameMenuComponent> huds{this};
    Ravi::Ecs::Query<InGameRequiredComponent> required{this};
    Ravi::Ecs::Query<InGameMenuComponent, InGameRequiredChangedComponent> changed{this};
    void OnUpdate(float deltaTime) override;

    static constexpr float kRestoreTime = 0.2f;

private:
    void ForgetChanges();
};

// Writes "Level " and the level number into each label once, the first time it sees it; on a
// timed level only labels that belong to a menu stay shown.
class LevelTextSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<LevelTextComponent> labels{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A light haptic for every tapped button that gives tap feedback (late).
class UIButtonSystem final : public Ravi::Ecs::LateSystem {
public:
    Ravi::Ecs::Query<UIButtonClickComponent, UIButtonComponent> clicks{this};
    void OnUpdate(float deltaTime) override;
};

// Records the interface element under each recorded tap, topmost first.
class LastClickedCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<LastClickSetterComponent, Game::ManagerSystem::ClickedComponent,
                     Ravi::Ecs::ViewRef<engine::RectTransform>>
        clicked{this};
    Ravi::Ecs::Query<LastClickedUiElement> last{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::vector<engine::GameObject*> hits_;
};

// Rebuilds a rectangle's layout every frame for as long as asked (late).
class LayoutRebuilderSystem final : public Ravi::Ecs::LateSystem {
public:
    Ravi::Ecs::Query<LayoutRebuilderComponent> rebuilds{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui

#pragma once
#include "common/level/LevelEvents.h"
#include "ecs/ravi/Injection.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

#include <string>

namespace ui {

// Stand-in for the success and fail menus until they exist: one line of text on the game scene's
// canvas names the level's result, then a win ends the level after Setting.levelEndDelay and a
// fail restarts it after Setting.levelRestartDelay.
class OutcomeDisplaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr const char* kWinText = "Level complete!";
    // What the player is told for each way of losing.
    static const char* FailText(Game::ManagerSystem::FailType type);

    void OnUpdate(float deltaTime) override;

    // The text object, once a result was shown; null before.
    engine::Text* text() const { return text_.Get(); }

private:
    void Show(const std::string& line);

    engine::Handle<engine::Text> text_;
    bool shown_ = false;
};

} // namespace ui

/*
 * Waits for the level's first success or fail event, writes one line about it on the first canvas
 * found under the scene's roots, and creates an entity whose component asks for the delayed end or
 * restart. shown_ closes the system after that first result, and nothing here resets it.
 */
#include "ui/outcome/OutcomeDisplaySystem.h"

#include "board/level/LevelFlowComponents.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace ui {

using Game::ManagerSystem::FailType;

const char* OutcomeDisplaySystem::FailText(FailType type) {
    switch (type) {
    case FailType::OutOfSlots:
        return "Out of slots";
    case FailType::BombExploded:
        return "A bomb went off";
    case FailType::IceLast:
    case FailType::ShutterLast:
        return "Board is stuck";
    case FailType::TimeOut:
        return "Out of time";
    case FailType::Retry:
        return "Try again";
    }
    // Reached by a value outside the cases above, since the switch has no default.
    return "Level failed";
}

void OutcomeDisplaySystem::OnUpdate(float) {
    if (shown_) return; // a level has one result
    ecs::World& w = *world();
    using namespace Game::ManagerSystem;
    // Success is looked at first, so when both events arrive in one run the level counts as won
    // and the fail is ignored.
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(w)) {
        shown_ = true;
        Show(kWinText);
        w.GetPool<LevelEndDelayedComponent>().Add(w.CreateEntity());
        return;
    }
    const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(w);
    if (!fails.empty()) {
        shown_ = true;
        Show(FailText(fails.front().type));
        w.GetPool<LevelRestartDelayedComponent>().Add(w.CreateEntity());
    }
}

void OutcomeDisplaySystem::Show(const std::string& line) {
    engine::Canvas* canvas = nullptr;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        for (std::size_t i = 0; i < scene->rootCount() && !canvas; ++i)
            canvas = scene->root(i)->GetComponentInChildren<engine::Canvas>();
    if (!canvas) {
        engine::Log::Warning("OutcomeDisplaySystem: no canvas in the active scene; '" + line +
                             "' is not shown");
        // Only the text is skipped: OnUpdate still adds the component that ends or restarts the
        // level.
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("OutcomeText", &canvas->gameObject().transform(),
                                                            engine::TransformKind::Rect);
    if (!object) return;
    engine::RectTransform* rect = object->rectTransform();
    // The anchors span the full width at mid-height, so a sizeDelta of 0 by 120 gives the canvas's
    // width and 120 units of height.
    rect->anchorMin = {0, 0.5f};
    rect->anchorMax = {1, 0.5f};
    rect->sizeDelta = {0, 120};
    auto& text = object->AddComponent<engine::Text>();
    text.text = line;
    text.fontSize = 56;
    text.raycastTarget = false; // must not count as UI under the pointer
    text_ = &text;
}

} // namespace ui

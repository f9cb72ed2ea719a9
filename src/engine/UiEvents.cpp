#include "engine/UiEvents.h"

#include "engine/GameObject.h"
#include "engine/SceneRenderer.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <algorithm>

namespace engine {
namespace {

// Lists reused by every raycast, so that a tap needs no memory of its own.
struct RaycastLists {
    std::vector<Canvas*> canvases;
    std::vector<SceneRenderer::UiItem> items;
    std::vector<GameObject*> hits;
};

RaycastLists& Lists() {
    static RaycastLists lists;
    return lists;
}

} // namespace

void EventSystem::RaycastInto(Vec2 screen, std::vector<GameObject*>& hits) {
    RaycastLists& l = Lists();
    std::vector<Canvas*>& canvases = l.canvases;
    std::vector<SceneRenderer::UiItem>& items = l.items;
    hits.clear();
    SceneRenderer::CollectCanvases(canvases);
    for (Canvas* canvas : canvases) {
        SceneRenderer::CollectGraphics(*canvas, items);
        for (const auto& item : items) {
            const RectTransform* rt = item.graphic->gameObject().rectTransform();
            if (item.graphic->raycastTarget && item.blocksRaycasts && rt && rt->ContainsScreenPoint(screen))
                hits.push_back(&item.graphic->gameObject());
        }
    }
    std::reverse(hits.begin(), hits.end()); // drawn last = on top
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<GameObject*> hits;
    RaycastInto(screen, hits);
    return hits;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    auto& hits = Lists().hits;
    RaycastInto(screen, hits);
    return std::any_of(hits.begin(), hits.end(), [](GameObject* o) { return o->layer() == kUILayer; });
}

Button* EventSystem::ButtonAt(Vec2 screen) {
    auto& hits = Lists().hits;
    RaycastInto(screen, hits);
    if (hits.empty()) return nullptr;
    // The topmost target takes the pointer; it belongs to the nearest button above it, if any.
    return hits.front()->GetComponentInParent<Button>();
}

void EventSystem::Dispatch(std::span<const PlatformEvent> events) {
    for (const PlatformEvent& e : events) {
        if (e.kind == PlatformEvent::Kind::PointerDown) {
            Button* b = ButtonAt(e.position);
            pressed_ = b && b->IsInteractable() ? b : nullptr;
        } else if (e.kind == PlatformEvent::Kind::PointerUp) {
            Button* pressed = pressed_.Get();
            pressed_ = nullptr;
            if (pressed && ButtonAt(e.position) == pressed && pressed->IsInteractable())
                pressed->onClick.InvokeLabelled(
                    [pressed] { return "onClick of '" + pressed->gameObject().name() + "'"; });
        }
    }
}

} // namespace engine

/*
 * Turns platform pointer events into calls on PointerHandler behaviours. Dispatch feeds Press,
 * Move and Release in event order; Press fixes which handlers take the pointer-up, the click and
 * the drag, and the later steps work from those stored handles, with Release raycasting again only
 * to confirm the click. Each kind is looked up on its own, so one press can reach a child for the
 * click and its parent for the drag. The raycasts share static scratch lists, so they must stay on
 * one thread, and a list taken from them holds only until the next raycast.
 */
#include "engine/UiEvents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <algorithm>

namespace engine {
namespace {

EventSystem* g_current = nullptr;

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

// An object counts as under itself; a null o is under nothing, so a press on empty space is
// outside whatever is selected.
bool IsUnder(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

} // namespace

EventSystem::EventSystem() {
    if (g_current) Log::Warning("EventSystem: a second one was made; the first one stops being current");
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::RaycastInto(Vec2 screen, std::vector<GameObject*>& hits) {
    RaycastLists& l = Lists();
    std::vector<Canvas*>& canvases = l.canvases;
    std::vector<SceneRenderer::UiItem>& items = l.items;
    hits.clear();
    SceneRenderer::CollectCanvases(canvases);
    for (Canvas* canvas : canvases) {
        SceneRenderer::CollectGraphics(*canvas, items);
        for (const auto& item : items) {
            if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
            if (item.clipped && !Contains(item.clip, screen)) continue;
            const RectTransform* rt = item.graphic->gameObject().rectTransform();
            if (rt && rt->ContainsScreenPoint(screen)) hits.push_back(&item.graphic->gameObject());
        }
    }
    std::reverse(hits.begin(), hits.end()); // drawn last = on top
    // Drops only neighbouring repeats: an object with two graphics drawn in a row is listed once,
    // but A, B, A stays as it is.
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

GameObject* EventSystem::TopHit(Vec2 screen) {
    auto& hits = Lists().hits;
    RaycastInto(screen, hits);
    return hits.empty() ? nullptr : hits.front();
}

PointerHandler* EventSystem::HandlerOf(GameObject* o, PointerEventKind kind) {
    for (; o; o = o->parent()) {
        PointerHandler* found = nullptr;
        for (std::size_t i = 0; i < o->componentCount() && !found; ++i) {
            auto* h = ComponentAs<PointerHandler>(&o->component(i));
            // A disabled handler, or one that does not take this kind, is passed over, and the
            // search goes on to the next component and then the parent.
            if (h && h->isActiveAndEnabled() && h->Handles(kind)) found = h;
        }
        if (found) return found;
    }
    return nullptr;
}

void EventSystem::SetSelected(PointerHandler* handler) {
    PointerHandler* old = selected_.Get();
    if (old == handler) return;
    // Stored before the callback, so OnDeselect already sees the new selection.
    selected_ = handler;
    if (old) old->OnDeselect();
}

void EventSystem::Press(Vec2 at) {
    if (down_) { // a press whose release never came ends here, without a click
        eligibleForClick_ = false;
        Release(data_.position);
    }
    GameObject* hit = TopHit(at);
    if (PointerHandler* s = selected_.Get(); s && !IsUnder(hit, &s->gameObject())) SetSelected(nullptr);
    down_ = true;
    eligibleForClick_ = true;
    data_ = {at, {}, at, false};
    // All three are looked up before OnPointerDown runs, so what it changes in the hierarchy does
    // not alter the targets of this press.
    PointerHandler* press = HandlerOf(hit, kPointerDown);
    click_ = HandlerOf(hit, kPointerClick);
    drag_ = HandlerOf(hit, kDrag);
    press_ = press;
    if (press) press->OnPointerDown(data_);
}

void EventSystem::Move(Vec2 at) {
    if (!down_) return;
    data_.delta = at - data_.position;
    data_.position = at;
    PointerHandler* drag = drag_.Get();
    // Without a drag handler the press stays eligible for a click however far the pointer travels.
    if (!drag) return;
    // Measured from the press point, not the last move, so slow steps add up: with a threshold of
    // 10, a press at (100, 100) becomes a drag at (106, 108), where the distance is exactly 10.
    if (!data_.dragging && Length(at - data_.pressPosition) >= dragThreshold) {
        data_.dragging = true;
        eligibleForClick_ = false;
        if (drag->Handles(kBeginDrag)) drag->OnBeginDrag(data_);
        // The drag takes the press over: whatever else was pressed is let go without a click.
        if (PointerHandler* press = press_.Get(); press && press != drag) {
            if (press->Handles(kPointerUp)) press->OnPointerUp(data_);
            press_ = nullptr;
        }
    }
    if (data_.dragging) drag->OnDrag(data_);
}

void EventSystem::Release(Vec2 at) {
    if (!down_) return;
    data_.delta = at - data_.position;
    data_.position = at;
    down_ = false;
    if (PointerHandler* press = press_.Get(); press && press->Handles(kPointerUp)) press->OnPointerUp(data_);
    PointerHandler* click = click_.Get();
    // The release may land on a different child, so long as the nearest click handler above it is
    // still the one found at the press.
    if (click && eligibleForClick_ && HandlerOf(TopHit(at), kPointerClick) == click)
        click->OnPointerClick(data_);
    if (PointerHandler* drag = drag_.Get(); drag && data_.dragging && drag->Handles(kEndDrag))
        drag->OnEndDrag(data_);
    press_ = click_ = drag_ = nullptr;
    data_.dragging = false;
}

void EventSystem::Dispatch(std::span<const PlatformEvent> events) {
    for (const PlatformEvent& e : events) {
        switch (e.kind) {
        case PlatformEvent::Kind::PointerDown:
            Press(e.position);
            break;
        case PlatformEvent::Kind::PointerMove:
            Move(e.position);
            break;
        case PlatformEvent::Kind::PointerUp:
            Release(e.position);
            break;
        default:
            break;
        }
    }
}

} // namespace engine

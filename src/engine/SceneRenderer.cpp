/*
 * Gathers the visible renderers and canvases, sorts them and draws them on a draw list, which the
 * frame cache then passes to the real target. Render uses the walk over the objects, since it
 * needs the renderers too; CollectCanvases reaches the same canvas list from the canvases
 * themselves by computing where the walk would meet each one. A change to the rules of
 * CollectWorld must therefore be made in PlaceOf as well. CollectGraphics lists one canvas's
 * elements with the group and clip state handed down the hierarchy.
 */
#include "engine/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"

#include <algorithm>

namespace engine {
namespace {

// renderers may be null: only the canvases are wanted.
void CollectWorld(GameObject& o, std::vector<Renderer*>* renderers, std::vector<Canvas*>& canvases) {
    if (!o.activeSelf()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        // The first canvas ends the branch even when it is disabled, so neither its children nor
        // renderers on the same object are listed.
        if (auto* canvas = ComponentAs<Canvas>(&o.component(i))) {
            if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
            return; // what is below a canvas is UI, drawn with the canvas
        }
    }
    if (renderers)
        o.ForEachComponent<Renderer>([renderers](Renderer& r) {
            if (r.isActiveAndEnabled()) renderers->push_back(&r);
        });
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectWorld(*o.child(i), renderers, canvases);
}

void CollectAll(std::vector<Renderer*>* renderers, std::vector<Canvas*>& canvases) {
    for (std::size_t s = 0; s < SceneManager::sceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            CollectWorld(*scene->root(i), renderers, canvases);
    }
    // Stable, by insertion: a handful of canvases, and std::stable_sort would take a buffer.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

bool SameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Rects that do not meet give an empty one: spans 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and a
// width of 0.
RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct UiState {
    GroupState groups;
    bool clipped = false;
    RectF clip;
};

// state is passed by value, so what an object adds reaches its descendants but not its siblings.
// Parents are listed before children, so children are drawn over them.
void CollectUi(GameObject& o, UiState state, std::vector<SceneRenderer::UiItem>& out) {
    if (!o.activeSelf()) return;
    state.groups = GroupState::Below(o, state.groups);
    o.ForEachComponent<Graphic>([&out, &state](Graphic& g) {
        if (g.isActiveAndEnabled())
            out.push_back({&g, state.groups.alpha, state.groups.blocksRaycasts, state.clipped, state.clip});
    });
    // Read after the object's own graphics were listed: a mask clips what is below its object, not
    // the object itself. A nested mask can only narrow the clip it inherits.
    bool masks = false;
    o.ForEachComponent<RectMask>([&masks](RectMask& m) { masks = masks || m.isActiveAndEnabled(); });
    if (masks) {
        if (const RectTransform* rt = o.rectTransform()) {
            state.clip = state.clipped ? Intersect(state.clip, rt->ScreenRect()) : rt->ScreenRect();
            state.clipped = true;
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectUi(*o.child(i), state, out);
}

} // namespace

void SceneRenderer::CollectCanvasesByWalk(std::vector<Canvas*>& out) {
    out.clear();
    CollectAll(nullptr, out);
}

namespace {

bool HasCanvas(const GameObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (ComponentAs<Canvas>(&o.component(i))) return true;
    return false;
}

const Canvas* FirstCanvas(const GameObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (const Canvas* c = ComponentAs<Canvas>(&o.component(i))) return c;
    return nullptr;
}

// A root canvas's place in the walk over the scenes: the scene's index, then the sibling index of
// each object from its scene root down. Deeper than kDepth takes the walk instead.
constexpr std::size_t kDepth = 16;
// at = {1, 4, 2} with length 3 stands for child 2 of root 4 in scene 1. Compared from left to
// right, these numbers sort in the order the walk visits.
struct WalkPlace {
    Canvas* canvas = nullptr;
    std::size_t length = 0;
    std::uint32_t at[kDepth + 1] = {};

    bool operator<(const WalkPlace& o) const {
        return std::lexicographical_compare(at, at + length, o.at, o.at + o.length);
    }
};

enum class Place { Listed, NotListed, TooDeep };

// Where the canvas stands in the walk that CollectCanvasesByWalk makes, or NotListed when the walk
// would not list it: not in a loaded scene, below an inactive object or another canvas, not its
// object's first canvas, or switched off.
Place PlaceOf(Canvas& canvas, WalkPlace& place) {
    GameObject& o = canvas.gameObject();
    if (!o.scene() || FirstCanvas(o) != &canvas || !canvas.isActiveAndEnabled()) return Place::NotListed;
    std::size_t scene = 0;
    while (scene < SceneManager::sceneCount() && SceneManager::GetSceneAt(scene) != o.scene())
        ++scene;
    if (scene == SceneManager::sceneCount()) return Place::NotListed;
    std::uint32_t reversed[kDepth];
    std::size_t depth = 0;
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (!p->activeSelf()) return Place::NotListed;
        if (p != &o && HasCanvas(*p)) return Place::NotListed; // drawn with the canvas above
        // Sixteen objects from the canvas up to its root fit; a seventeenth gives up before the
        // array would overflow.
        if (depth == kDepth) return Place::TooDeep;
        reversed[depth++] = p->siblingIndex();
    }
    place.canvas = &canvas;
    place.at[0] = static_cast<std::uint32_t>(scene);
    // The path was gathered from the canvas upwards; turn it round so that it starts at the root.
    // Indices 5 then 2 become 2, 5 after the scene number.
    for (std::size_t i = 0; i < depth; ++i)
        place.at[1 + i] = reversed[depth - 1 - i];
    place.length = depth + 1;
    return Place::Listed;
}

} // namespace

void SceneRenderer::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    // Static so the buffer is reused from call to call; two calls must not overlap.
    static std::vector<WalkPlace> places;
    places.clear();
    for (Canvas* canvas : Canvas::All()) {
        WalkPlace place;
        switch (PlaceOf(*canvas, place)) {
        case Place::Listed:
            places.push_back(place);
            break;
        case Place::NotListed:
            break;
        case Place::TooDeep: // rare: the whole walk answers then
            // What was gathered so far is dropped, as the walk fills out anew.
            CollectCanvasesByWalk(out);
            return;
        }
    }
    // The walk's order, then stable by sort order, as the walk's list is sorted.
    std::sort(places.begin(), places.end());
    for (const WalkPlace& p : places)
        out.push_back(p.canvas);
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j)
            std::swap(out[j], out[j - 1]);
}

void SceneRenderer::CollectGraphics(Canvas& canvas, std::vector<UiItem>& out) {
    out.clear();
    const GameObject& root = canvas.gameObject();
    UiState state;
    // Groups above the canvas's object count too; CollectUi adds those from the object itself
    // downwards.
    if (root.parent()) state.groups = GroupState::Of(*root.parent());
    CollectUi(canvas.gameObject(), state, out);
}

bool SceneRenderer::Render(Renderer2D& target) {
    list_.Begin(target);
    Renderer2D& out = list_;
    renderers_.clear();
    canvases_.clear();
    CollectAll(&renderers_, canvases_);

    const Camera* camera = Camera::main();
    // Without a main camera the picture is black apart from the canvases.
    out.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera) {
        std::erase_if(renderers_, [camera](Renderer* r) { return !r->InView(*camera); });
        std::sort(renderers_.begin(), renderers_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            // std::sort does not keep equal elements in order, so creation order settles ties
            // between renderers of the same layer and order.
            return a->creationIndex() < b->creationIndex();
        });
        DrawContext ctx{out, textures_, camera, 1.f};
        for (Renderer* r : renderers_)
            r->Draw(ctx);
    }
    for (Canvas* canvas : canvases_) {
        canvas->FitToScreen();
        CollectGraphics(*canvas, items_);
        bool clipped = false;
        RectF clip;
        for (const UiItem& item : items_) {
            // Clip calls are made only when the clip changes between neighbouring items. The exact
            // comparison is enough because items under one mask carry copies of the same rect.
            if (item.clipped != clipped || (clipped && !SameRect(item.clip, clip))) {
                if (item.clipped)
                    out.SetClip(item.clip);
                else
                    out.ClearClip();
                clipped = item.clipped;
                clip = item.clip;
            }
            DrawContext ctx{out, textures_, nullptr, item.alpha};
            item.graphic->Draw(ctx);
        }
        // The next canvas starts from an unclipped state, so a clip left on would cut it.
        if (clipped) out.ClearClip();
    }
    // The cast is repeated only when the target changes; keeper_ is null for a target that is no
    // PictureKeeper.
    if (&target != target_) {
        target_ = &target;
        keeper_ = dynamic_cast<PictureKeeper*>(&target);
    }
    return cache_.Show(list_, target, keeper_);
}

} // namespace engine

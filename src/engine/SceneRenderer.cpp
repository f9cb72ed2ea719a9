#include "engine/SceneRenderer.h"

#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"

#include <algorithm>

namespace engine {
namespace {

// renderers may be null: only the canvases are wanted.
void CollectWorld(GameObject& o, std::vector<Renderer*>* renderers, std::vector<Canvas*>& canvases) {
    if (!o.activeSelf()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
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

void CollectUi(GameObject& o, float alpha, bool blocks, std::vector<SceneRenderer::UiItem>& out) {
    if (!o.activeSelf()) return;
    o.ForEachComponent<CanvasGroup>([&alpha, &blocks](CanvasGroup& g) {
        if (!g.isActiveAndEnabled()) return;
        alpha *= Clamp01(g.alpha);
        blocks = blocks && g.blocksRaycasts;
    });
    o.ForEachComponent<Graphic>([&out, alpha, blocks](Graphic& g) {
        if (g.isActiveAndEnabled()) out.push_back({&g, alpha, blocks});
    });
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectUi(*o.child(i), alpha, blocks, out);
}

} // namespace

void SceneRenderer::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    CollectAll(nullptr, out);
}

void SceneRenderer::CollectGraphics(Canvas& canvas, std::vector<UiItem>& out) {
    out.clear();
    CollectUi(canvas.gameObject(), 1.f, true, out);
}

void SceneRenderer::Render(Renderer2D& out) {
    renderers_.clear();
    canvases_.clear();
    CollectAll(&renderers_, canvases_);

    const Camera* camera = Camera::main();
    out.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera) {
        std::erase_if(renderers_, [camera](Renderer* r) { return !r->InView(*camera); });
        std::sort(renderers_.begin(), renderers_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->creationIndex() < b->creationIndex();
        });
        DrawContext ctx{out, textures_, camera, 1.f};
        for (Renderer* r : renderers_)
            r->Draw(ctx);
    }
    for (Canvas* canvas : canvases_) {
        canvas->FitToScreen();
        CollectGraphics(*canvas, items_);
        for (const UiItem& item : items_) {
            DrawContext ctx{out, textures_, nullptr, item.alpha};
            item.graphic->Draw(ctx);
        }
    }
}

} // namespace engine

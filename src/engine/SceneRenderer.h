#pragma once
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/TextureCache.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Renderer;
class Renderer2D;

// Draws every loaded scene: the camera's background, then the world renderers the main camera
// sees, sorted by (sortingLayer, sortingOrder, creation order), then the canvases by sort order
// with their elements in hierarchy order. Inactive objects and disabled components are skipped.
// The calls are made on a draw list first; only what differs from the last frame reaches the
// target, as far as the target allows (FrameCache).
class SceneRenderer {
public:
    // False when out already showed this picture and nothing was drawn.
    bool Render(Renderer2D& out);

    // Root canvases of the loaded scenes, active and enabled, in drawing order: found from the
    // canvases themselves (the pointer asks several times a tap, on boards of thousands of objects).
    static void CollectCanvases(std::vector<Canvas*>& out);
    // The same list by a walk over every object of the loaded scenes.
    static void CollectCanvasesByWalk(std::vector<Canvas*>& out);
    // A canvas's active and enabled graphics in drawing order, with what their CanvasGroups say
    // and the rect their RectMasks leave them (screen pixels), if any.
    struct UiItem {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts = true;
        bool clipped = false;
        RectF clip;
    };
    static void CollectGraphics(Canvas& canvas, std::vector<UiItem>& out);

private:
    TextureCache textures_;
    std::vector<Renderer*> renderers_;
    std::vector<Canvas*> canvases_;
    std::vector<UiItem> items_;
    DrawList list_;
    FrameCache cache_;
    const Renderer2D* target_ = nullptr;
    PictureKeeper* keeper_ = nullptr;
};

} // namespace engine

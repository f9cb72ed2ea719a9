/*
 * Draws an overlay around a rectangular hole and can fit that hole onto another rectangle. FitTo
 * writes the component's own RectTransform, and Draw reads the same one back through ScreenRect,
 * so a fitted hole shows at the next draw.
 */
#include "engine/ui/CutoutMask.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

#include <algorithm>

namespace engine {

void CutoutMask::FitTo(const RectTransform& target) {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    // With both anchors at one point sizeDelta is the size itself, whatever the parent measures.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = target.pivot;
    rt->sizeDelta = target.size();
    const Transform* parent = rt->parent();
    const Vec3 targetScale = target.lossyScale();
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // Local scale multiplies the parent's, so it is divided out: target 2 under parent 0.5 needs
    // 4. A parent scale of 0 leaves the target's own value instead of dividing by zero.
    auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
    rt->SetLocalScale({ratio(targetScale.x, parentScale.x), ratio(targetScale.y, parentScale.y), 1});
    rt->SetRotation(target.rotation());
    rt->SetPosition(target.position());
}

void CutoutMask::Draw(DrawContext& ctx) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    const GameObject* parent = gameObject().parent();
    const RectTransform* area = parent ? parent->rectTransform() : nullptr;
    const RectF outer =
        area ? area->ScreenRect()
             : RectF{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const RectF hole = rt->ScreenRect();
    const Color tint = WithAlpha(color, ctx.alpha);
    // The hole cut to the overlay; the overlay is then four bands around it.
    const float left = std::clamp(hole.x, outer.x, outer.x + outer.w);
    // A hole wholly outside the overlay collapses to no width or height here, and the bands then
    // cover everything.
    const float right = std::clamp(hole.x + hole.w, outer.x, outer.x + outer.w);
    const float top = std::clamp(hole.y, outer.y, outer.y + outer.h);
    const float bottom = std::clamp(hole.y + hole.h, outer.y, outer.y + outer.h);
    auto band = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) ctx.out.FillRect({x0, y0, x1 - x0, y1 - y0}, tint);
    };
    // For an overlay of 100 by 100 and a hole at 20, 30 sized 40 by 20, the bands are 100x30,
    // 100x50, 20x20 and 40x20. They don't overlap, which matters because a see-through colour
    // would look darker where two met.
    band(outer.x, outer.y, outer.x + outer.w, top);
    band(outer.x, bottom, outer.x + outer.w, outer.y + outer.h);
    band(outer.x, top, left, bottom);
    band(right, top, outer.x + outer.w, bottom);
}

} // namespace engine

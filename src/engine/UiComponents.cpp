#include "engine/UiComponents.h"

#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Screen.h"
#include "engine/TextureCache.h"
#include "engine/Transform.h"

#include <array>

namespace engine {

void Canvas::FitToScreen() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt || gameObject().parent()) return; // a nested canvas is laid out by its parent
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    rt->anchoredPosition = rt->sizeDelta * 0.5f;
}

void Image::Draw(DrawContext& ctx) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    const float fill = Clamp01(fillAmount);
    if (fill <= 0) return;
    const Color tint = WithAlpha(color, ctx.alpha);
    const Affine2D m = rt->WorldMatrix();
    RectF r = rt->rect();
    const float fullWidth = r.w;
    r.w *= fill;
    auto corner = [&](float x, float y) { return CanvasToScreen(m.Apply({x, y})); };
    const std::array<Vec2, 4> quad = {corner(r.x, r.y), corner(r.x + r.w, r.y), corner(r.x + r.w, r.y + r.h),
                                      corner(r.x, r.y + r.h)};
    const float rot = rt->rotation();
    const float scaleX = std::fabs(rt->lossyScale().x);

    if (!image.empty()) {
        const Texture* tex = ctx.textures.Get(ctx.out, image);
        if (!tex) return;
        // The picture keeps its full size; a partial fill clips it (axis-aligned only).
        const std::array<Vec2, 4> full = {corner(r.x, r.y), corner(r.x + fullWidth, r.y),
                                          corner(r.x + fullWidth, r.y + r.h), corner(r.x, r.y + r.h)};
        const RectF box = BoundsOf(full);
        const bool clip = fill < 1 && AxisAligned(rot);
        if (clip) ctx.out.SetClip(BoundsOf(quad));
        if (AxisAligned(rot)) {
            ctx.out.DrawTexture(*tex, box, tint, rot);
        } else {
            const Vec2 c = CanvasToScreen(m.Apply({r.x + fullWidth / 2, r.y + r.h / 2}));
            const float w = fullWidth * scaleX, h = r.h * std::fabs(rt->lossyScale().y);
            ctx.out.DrawTexture(*tex, {c.x - w / 2, c.y - h / 2, w, h}, tint, rot);
        }
        if (clip) ctx.out.ClearClip();
        return;
    }
    if (!AxisAligned(rot)) {
        ctx.out.FillPolygon(quad, tint);
    } else if (shape == ImageShape::RoundedRect && cornerRadius > 0) {
        ctx.out.FillRoundedRect(BoundsOf(quad), cornerRadius * scaleX, tint);
    } else {
        ctx.out.FillRect(BoundsOf(quad), tint);
    }
}

void Text::Draw(DrawContext& ctx) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt || text.empty()) return;
    const RectF box = rt->ScreenRect();
    const float px = fontSize * std::fabs(rt->lossyScale().y);
    const float x = alignment == TextAlign::Left    ? box.x
                    : alignment == TextAlign::Right ? box.x + box.w
                                                    : box.x + box.w / 2;
    const float lineHeight = ctx.out.MeasureText(text, px).y;
    ctx.out.DrawText(text, {x, box.y + (box.h - lineHeight) / 2}, px, WithAlpha(color, ctx.alpha), alignment);
}

void Signal::AddListener(std::function<void()> listener) {
    if (!listeners_)
        listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1) // an Invoke is running through this list
        listeners_ = std::make_shared<List>(*listeners_);
    listeners_->push_back(std::move(listener));
}

void Signal::Invoke(std::string_view what) const {
    InvokeLabelled([what] { return std::string(what); });
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        bool locked = false;
        o->ForEachComponent<CanvasGroup>([&locked](const CanvasGroup& g) {
            locked = locked || (g.isActiveAndEnabled() && !g.interactable);
        });
        if (locked) return false;
    }
    return true;
}

} // namespace engine

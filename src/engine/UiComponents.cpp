/*
 * Draws UI images and text and runs buttons, canvases and group state. Both Draw methods work out
 * shapes in the RectTransform's own units, turn them into screen positions and pass them to the
 * DrawContext's output. A Button never draws: it writes a tint or a substitute picture into its
 * target graphic, which that graphic's next Draw picks up. Group state reaches drawing through
 * ctx.alpha, while buttons walk up their parents for it. Images share one set of scratch buffers,
 * so their drawing must not overlap.
 */
#include "engine/UiComponents.h"

#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Screen.h"
#include "engine/TextureCache.h"
#include "engine/Transform.h"
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Reused by every image drawn, so steady drawing needs no memory.
struct ImageScratch {
    ImageMesh mesh;
    std::vector<Vec2> outline, polygon;
};

ImageScratch& Scratch() {
    static ImageScratch scratch;
    return scratch;
}

// The largest part of r with the picture's proportions, placed by the pivot (local, y up).
RectF AspectFit(RectF r, Vec2 picture, Vec2 pivot) {
    // Written as a negated "greater than zero" so that NaN sizes return early too; the divisions
    // below need all four values positive.
    if (!(picture.x > 0 && picture.y > 0 && r.w > 0 && r.h > 0)) return r;
    const float ratio = picture.x / picture.y;
    // A 200x100 picture in a 100x100 rect has ratio 2 > 1, so h becomes 50 and a pivot.y of 0.5
    // raises the bottom edge by 25.
    if (ratio > r.w / r.h) {
        const float h = r.w / ratio;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        const float w = r.h * ratio;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    }
    return r;
}

// The picture's uv (v down) at a point of the rect r.
Vec2 UvAt(const RectF& r, Vec2 p) {
    // The rect's y grows upwards and v downwards, hence the 1 - : the top left corner gives (0,
    // 0). r must not be empty.
    return {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h};
}

// Joins the points into triangles that all share point 0: five points give 0-1-2, 0-2-3 and 0-3-4.
// Fewer than three add no indices, which Draw checks for before drawing.
void Fan(ImageMesh& mesh) {
    for (int i = 1; i + 1 < static_cast<int>(mesh.points.size()); ++i)
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
}

} // namespace

namespace {

// A function-local static exists from its first use, so even a canvas built during static
// initialisation can register. The pointers are not owned; the constructor and destructor keep the
// list exact.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}

} // namespace

Canvas::Canvas() {
    Canvases().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Canvases(), this);
}

// Hands out the live list, not a copy: creating or destroying a canvas while looping over it
// invalidates the iterators.
const std::vector<Canvas*>& Canvas::All() {
    return Canvases();
}

void Canvas::FitToScreen() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt || gameObject().parent()) return; // a nested canvas is laid out by its parent
    // With the anchors at the origin and the pivot in the middle, half the size as position makes
    // the rect start at 0: a 1920x1080 screen gives position (960, 540). The size is copied here,
    // so a later change of screen size needs another call.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    rt->anchoredPosition = rt->sizeDelta * 0.5f;
}

GroupState GroupState::Below(const GameObject& o, GroupState s) {
    o.ForEachComponent<CanvasGroup>([&s](const CanvasGroup& g) {
        if (!g.isActiveAndEnabled()) return;
        // Such a group replaces everything gathered so far, including from groups earlier on the
        // same object. With 0.5 from above, a group of alpha 0.5 gives 0.25, but 0.5 when it
        // ignores its parents.
        if (g.ignoreParentGroups) {
            s = {Clamp01(g.alpha), g.interactable, g.blocksRaycasts};
        } else {
            s.alpha *= Clamp01(g.alpha);
            s.interactable = s.interactable && g.interactable;
            s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
        }
    });
    return s;
}

// Recurses up to the root on each call. Code already walking the tree downwards can pass its state
// to Below instead.
GroupState GroupState::Of(const GameObject& o) {
    return Below(o, o.parent() ? Of(*o.parent()) : GroupState{});
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * ctx.alpha};
}

void Image::Draw(DrawContext& ctx) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    const bool filled = type == ImageType::Filled;
    const float fill = filled ? Clamp01(fillAmount) : 1.f;
    if (fill <= 0) return;
    const Color tint = DrawColor(ctx);
    const Affine2D m = rt->WorldMatrix();
    const RectF r = rt->rect();
    // Shapes stay in local coordinates until this is applied; uvs have to be computed before that,
    // since UvAt compares points with the local rect.
    auto toScreen = [&m](Vec2 local) { return CanvasToScreen(m.Apply(local)); };
    const float rot = rt->rotation();
    ImageScratch& scratch = Scratch();

    const std::string& picture = overrideImage.empty() ? image : overrideImage;
    if (!picture.empty()) {
        const Texture* tex = ctx.textures.Get(ctx.out, picture);
        // Without a texture nothing is drawn, not even the coloured shape. The size test also
        // protects the divisions by r.w and r.h below.
        if (!tex || !(r.w > 0 && r.h > 0)) return;
        const Vec2 size{static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
        ImageMesh& mesh = scratch.mesh;
        if (type == ImageType::Sliced) {
            BuildSliced(mesh, r, size, border, borderScale);
        } else if (filled && fill < 1 && fillMethod == FillMethod::Radial360) {
            mesh.Clear();
            const std::array<Vec2, 4> corners = {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y},
                                                 Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
            RadialFill(corners, {r.x + r.w / 2, r.y + r.h / 2}, fillOrigin, fill, mesh.points);
            for (Vec2 p : mesh.points)
                mesh.uvs.push_back(UvAt(r, p));
            Fan(mesh);
        } else if (filled && fill < 1) {
            mesh.Clear();
            const RectF part = FilledRect(r, fillMethod, fillOrigin, fill);
            // The uv rect starts at the part's top left because v runs down. In a 200 wide rect, a
            // part 50 wide at offset 150 gets u from 0.75 and a u width of 0.25.
            const Vec2 top = UvAt(r, {part.x, part.y + part.h});
            mesh.AddQuad(part, {top.x, top.y, part.w / r.w, part.h / r.h});
        } else {
            const RectF box = preserveAspect && type == ImageType::Simple ? AspectFit(r, size, rt->pivot) : r;
            const std::array<Vec2, 4> quad = {toScreen({box.x, box.y}), toScreen({box.x + box.w, box.y}),
                                              toScreen({box.x + box.w, box.y + box.h}),
                                              toScreen({box.x, box.y + box.h})};
            if (AxisAligned(rot)) {
                ctx.out.DrawTexture(*tex, BoundsOf(quad), tint, rot);
            } else {
                // DrawTexture receives the angle separately, so it needs the unrotated size around
                // the centre. Bounds of the turned corners would be too big: a 100x100 square at
                // 45 degrees has bounds about 141 wide.
                const Vec2 c = toScreen({box.x + box.w / 2, box.y + box.h / 2});
                const float w = box.w * std::fabs(rt->lossyScale().x),
                            h = box.h * std::fabs(rt->lossyScale().y);
                ctx.out.DrawTexture(*tex, {c.x - w / 2, c.y - h / 2, w, h}, tint, rot);
            }
            return;
        }
        // The points are moved in place, which is possible only now that their uvs are stored.
        for (Vec2& p : mesh.points)
            p = toScreen(p);
        if (!mesh.indices.empty()) ctx.out.DrawTextureMesh(*tex, mesh.points, mesh.uvs, mesh.indices, tint);
        return;
    }

    if (filled && fill < 1 && fillMethod == FillMethod::Radial360) {
        RoundedRectOutline(r, shape == ImageShape::RoundedRect ? cornerRadius : 0, scratch.outline);
        RadialFill(scratch.outline, {r.x + r.w / 2, r.y + r.h / 2}, fillOrigin, fill, scratch.polygon);
        for (Vec2& p : scratch.polygon)
            p = toScreen(p);
        if (scratch.polygon.size() >= 3) ctx.out.FillPolygon(scratch.polygon, tint);
        return;
    }
    const RectF part = filled ? FilledRect(r, fillMethod, fillOrigin, fill) : r;
    const std::array<Vec2, 4> quad = {toScreen({part.x, part.y}), toScreen({part.x + part.w, part.y}),
                                      toScreen({part.x + part.w, part.y + part.h}),
                                      toScreen({part.x, part.y + part.h})};
    const float scaleX = std::fabs(rt->lossyScale().x);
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
    if (!rt) return;
    const RectF box = rt->ScreenRect();
    // Carries canvas pixel sizes to the drawn size for font, outline, shadow and caret alike:
    // fontSize 32 at scale 1.5 draws at 48. The absolute value keeps a mirrored object's sizes
    // positive.
    const float k = std::fabs(rt->lossyScale().y);
    const float px = fontSize * k;
    if (caret.editing) {
        DrawEditing(ctx, box, px, k);
        return;
    }
    // Leaving the editing view forgets its scroll position, so the next edit starts from the
    // beginning of the text.
    firstShown_ = 0;
    layout_.Update(ctx.out, text, {px, font, box.w, wrap, maxLines, ellipsis});
    const std::span<const std::string> lines = layout_.lines();
    if (lines.empty()) return;
    const float lineHeight = layout_.lineHeight();
    const float height = lineHeight * static_cast<float>(lines.size());
    const float top = verticalAlignment == VerticalAlign::Top      ? box.y
                      : verticalAlignment == VerticalAlign::Bottom ? box.y + box.h - height
                                                                   : box.y + (box.h - height) / 2;
    // The point handed to DrawText is the left edge, the right edge or the middle of the box,
    // matching the alignment passed with it.
    const float x = alignment == TextAlign::Left    ? box.x
                    : alignment == TextAlign::Right ? box.x + box.w
                                                    : box.x + box.w / 2;
    const Color fill = DrawColor(ctx);
    auto pass = [&](Vec2 offset, float outline, Color c) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            ctx.out.DrawText(lines[i], {x + offset.x, top + lineHeight * static_cast<float>(i) + offset.y},
                             px, c, alignment, font, outline);
    };
    const float outline = outlineWidth > 0 ? outlineWidth * k : 0;
    // Passes run from back to front: shadow, outline, fill. The y offset is negated because
    // shadowOffset points up while screen y grows down. The shadow takes the outline's width so
    // that it matches the outlined text.
    if (shadowOffset.x != 0 || shadowOffset.y != 0)
        pass({shadowOffset.x * k, -shadowOffset.y * k}, outline, WithAlpha(shadowColor, fill.a));
    if (outline > 0) pass({}, outline, WithAlpha(outlineColor, fill.a));
    pass({}, 0, fill);
}

void Text::DrawEditing(DrawContext& ctx, const RectF& box, float px, float k) const {
    const std::string_view all = text;
    // The caret index may lie beyond a text that has since been shortened. All positions in this
    // method are byte offsets.
    const std::size_t at = std::min(caret.index, all.size());
    const float caretWidth = caret.width * k;
    // Keeps space for the caret, so that it still fits inside the box when it stands after the
    // last visible character.
    const float room = std::max(box.w - caretWidth, 0.f);
    const auto width = [&](std::size_t from, std::size_t to) {
        return to > from ? ctx.out.MeasureText(all.substr(from, to - from), px, font).x : 0.f;
    };
    // Steps over one whole UTF-8 character: bytes of the form 10xxxxxx continue the one before.
    // From 0 in "éa" it goes to 2, as é takes two bytes.
    const auto next = [&](std::size_t i) {
        do
            ++i;
        while (i < all.size() && (static_cast<unsigned char>(all[i]) & 0xC0) == 0x80);
        return std::min(i, all.size());
    };
    const auto previous = [&](std::size_t i) {
        while (i > 0 && (static_cast<unsigned char>(all[--i]) & 0xC0) == 0x80) {
        }
        return i;
    };
    // The shown window moves only as far as the caret needs, and back while the rest fits.
    std::size_t first = std::min(firstShown_, at);
    // With room for 100, characters 10 wide and the caret after the 15th, first moves from 0 to 5.
    while (first < at && width(first, at) > room)
        first = next(first);
    // Fills the gap left after deleting: if 12 of those characters remain and first is 5, it goes
    // back to 2. It cannot push the caret out, since everything up to the text's end must fit.
    while (first > 0 && width(previous(first), all.size()) <= room)
        first = previous(first);
    std::size_t last = first;
    while (last < all.size() && width(first, next(last)) <= room)
        last = next(last);
    firstShown_ = first;
    const std::string_view shown = all.substr(first, last - first);

    // The alignment counts only while the whole text fits; a scrolled text starts at the left
    // edge. An empty text counts as whole, so its caret follows the alignment.
    const bool whole = first == 0 && last == all.size();
    const TextAlign align = whole ? alignment : TextAlign::Left;
    const float shownWidth = width(first, last);
    const float left = align == TextAlign::Left    ? box.x
                       : align == TextAlign::Right ? box.x + box.w - shownWidth - caretWidth
                                                   : box.x + (box.w - shownWidth) / 2;
    const float lineHeight = ctx.out.MeasureText("", px, font).y;
    const float top = verticalAlignment == VerticalAlign::Top      ? box.y
                      : verticalAlignment == VerticalAlign::Bottom ? box.y + box.h - lineHeight
                                                                   : box.y + (box.h - lineHeight) / 2;
    // A selection of 2 to 8 in a window of 5 to 15 highlights 5 to 8; one entirely outside
    // collapses to nothing. It is painted before the text, and the caret after it.
    const std::size_t selFrom = std::clamp(caret.selectionBegin, first, last);
    const std::size_t selTo = std::clamp(caret.selectionEnd, first, last);
    if (selTo > selFrom)
        ctx.out.FillRect({left + width(first, selFrom), top, width(selFrom, selTo), lineHeight},
                         WithAlpha(caret.selectionColor, ctx.alpha));
    const Color fill = DrawColor(ctx);
    if (!shown.empty()) {
        const float outline = outlineWidth > 0 ? outlineWidth * k : 0;
        if (outline > 0)
            ctx.out.DrawText(shown, {left, top}, px, WithAlpha(outlineColor, fill.a), TextAlign::Left, font,
                             outline);
        ctx.out.DrawText(shown, {left, top}, px, fill, TextAlign::Left, font, 0);
    }
    if (caret.visible)
        ctx.out.FillRect({left + width(first, at), top, caretWidth, lineHeight},
                         WithAlpha(caret.color, ctx.alpha));
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

void Button::Awake() {
    Target();
}

// Repeats the search as long as no graphic is found, so an Image added after Awake is still picked
// up. May return null.
Graphic* Button::Target() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
    return targetGraphic.Get();
}

// Runs every frame, so it assigns the look outright instead of building on the previous one; a
// held button does not get darker and darker.
void Button::Show(Look look) {
    if (transition == Transition::None) return;
    Graphic* g = Target();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        g->stateTint = look == Look::Pressed    ? pressedColor
                       : look == Look::Disabled ? disabledColor
                                                : normalColor;
        return;
    }
    auto* image = ComponentAs<Image>(g);
    if (!image) return;
    // Static because want is a reference and needs a string that outlives the expression. Being
    // empty, it clears overrideImage and brings back the image's own picture.
    static const std::string kNone;
    const std::string& want = look == Look::Pressed    ? pressedImage
                              : look == Look::Disabled ? disabledImage
                                                       : kNone;
    if (image->overrideImage != want) image->overrideImage = want;
}

void Button::ApplyLook() {
    // Disabled outranks pressed. A button locked while held keeps pressed_, and looks pressed
    // again if unlocked before the release.
    Show(!IsInteractable() ? Look::Disabled : pressed_ ? Look::Pressed : Look::Normal);
}

// Drops the press, so that re-enabling does not show a stale one. Normal is set directly because
// ApplyLook could choose Disabled here.
void Button::OnDisable() {
    pressed_ = false;
    Show(Look::Normal);
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked at the click itself, as a group or flag may have changed since the pointer went
    // down.
    if (!IsInteractable()) return;
    onClick.InvokeLabelled([this] { return "onClick of '" + gameObject().name() + "'"; });
}

} // namespace engine

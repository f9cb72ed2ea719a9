/*
 * Records a frame's drawing calls as fixed-size records plus shared buffers of points, indices and
 * text, and can compare, bound and replay them. FrameCache compares the new list with the one last
 * shown and then draws nothing, redraws one small area, or draws on from a picture set aside. It
 * ends a drawn frame by swapping the lists, so the new one becomes the reference for the next.
 * Comparison goes by bytes and buffer offsets, which works because every recording starts from
 * emptied buffers. The picture's version is noted after drawing, as drawing itself changes it.
 */
#include "engine/DrawList.h"

#include "engine/DrawContext.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Blurred edges, rounding and mitred line joins stay within this many pixels of a call's points.
constexpr float kMargin = 3;

// Strict comparisons: rects that only share an edge, such as x 0 to 10 and x 10 to 20, do not
// overlap.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const RectF& outer, const RectF& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// An empty a counts as nothing, so a union can be gathered starting from RectF{}. Only a is
// tested: an empty b still stretches the result to its position.
RectF Union(const RectF& a, const RectF& b) {
    if (!(a.w > 0 && a.h > 0)) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Rects that do not meet give a size of zero, never a negative one: x 0 to 10 with x 20 to 30
// gives x 20, width 0.
RectF Intersection(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(0.f, std::min(a.x + a.w, b.x + b.w) - x0),
            std::max(0.f, std::min(a.y + a.h, b.y + b.h) - y0)};
}

RectF Grown(const RectF& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// BoundsOf reads the first point unasked, so an empty span has to be caught here.
RectF PointBounds(std::span<const Vec2> p) {
    return p.empty() ? RectF{} : BoundsOf(p);
}

// The data pointer of an empty vector may be null, which memcmp must not be given even for zero
// bytes.
template <class T> bool SameBytes(const T* a, const T* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

// Beyond this share of the picture, drawing from the picture set aside is cheaper.
constexpr float kMostRedrawnInPlace = 0.4f;

} // namespace

void DrawList::Begin(Renderer2D& target) {
    target_ = &target;
    calls_.clear();
    points_.clear();
    indices_.clear();
    text_.clear();
}

DrawList::Call& DrawList::Add(Op op, Color c) {
    // Padding bytes would hold leftovers and make equal calls differ under memcmp. With 8-byte
    // pointers the sum is 72. A new field has to be added here too, and must not open a gap.
    static_assert(sizeof(Call) == sizeof(void*) + 16 + 16 + 2 * 4 + 2 * 4 + 4 * 4, "a call has no padding");
    // The reference holds only until the next Add, which may move the calls; the recording methods
    // finish with it before that.
    Call& call = calls_.emplace_back();
    call.op = op;
    call.color = c;
    return call;
}

// Gives an index rather than a pointer, since the buffer may move as it grows.
std::uint32_t DrawList::AddPoints(std::span<const Vec2> points) {
    const auto first = static_cast<std::uint32_t>(points_.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return first;
}

// The target goes along with the calls because Bounds later asks it to measure their text.
void DrawList::Swap(DrawList& other) {
    std::swap(target_, other.target_);
    calls_.swap(other.calls_);
    points_.swap(other.points_);
    indices_.swap(other.indices_);
    text_.swap(other.text_);
}

void DrawList::Clear(Color c) {
    Add(Op::Clear, c);
}

void DrawList::FillPolygon(std::span<const Vec2> points, Color c) {
    Call& call = Add(Op::Polygon, c);
    call.first = AddPoints(points);
    call.count = static_cast<std::uint32_t>(points.size());
}

void DrawList::FillCircle(Vec2 centre, float radius, Color c) {
    Call& call = Add(Op::Circle, c);
    // The centre sits in x and y with no size, so this rect is not the circle's bounds; Bounds
    // works those out from the radius in a.
    call.rect = {centre.x, centre.y, 0, 0};
    call.a = radius;
}

void DrawList::FillRect(const RectF& r, Color c) {
    Add(Op::Rect, c).rect = r;
}

void DrawList::FillRoundedRect(const RectF& r, float radius, Color c) {
    Call& call = Add(Op::RoundedRect, c);
    call.rect = r;
    call.a = radius;
}

void DrawList::DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) {
    Call& call = Add(Op::Polyline, c);
    call.first = AddPoints(points);
    call.count = static_cast<std::uint32_t>(points.size());
    call.a = width;
    call.flags = closed ? 1 : 0;
}

void DrawList::DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) {
    Call& call = Add(Op::Texture, tint);
    call.texture = &t;
    call.rect = dst;
    call.a = angleDegrees;
}

void DrawList::DrawTextureMesh(const Texture& t, std::span<const Vec2> points, std::span<const Vec2> uvs,
                               std::span<const int> indices, Color tint) {
    Call& call = Add(Op::Mesh, tint);
    call.texture = &t;
    call.first = AddPoints(points);
    call.count = static_cast<std::uint32_t>(points.size());
    // The uvs follow the points; a count that does not match is the target's to refuse.
    call.flags = static_cast<std::uint32_t>(uvs.size());
    // With 4 points stored from index 10, the uvs start at 14, which is first + count, where
    // Replay and Same look for them.
    AddPoints(uvs);
    call.firstIndex = static_cast<std::uint32_t>(indices_.size());
    call.indexCount = static_cast<std::uint32_t>(indices.size());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

Vec2 DrawList::MeasureText(std::string_view utf8, float pixelSize, FontFace face) {
    return target_ ? target_->MeasureText(utf8, pixelSize, face) : Vec2{};
}

void DrawList::DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align,
                        FontFace face, float outline) {
    Call& call = Add(Op::Text, c);
    call.rect = {pos.x, pos.y, 0, 0};
    call.a = pixelSize;
    call.b = outline;
    // The alignment takes the low byte and the face the bits above: an alignment of 2 with a face
    // of 1 packs as 258. Bounds and Replay unpack it with & 0xff and >> 8.
    call.flags = static_cast<std::uint32_t>(align) | static_cast<std::uint32_t>(face) << 8;
    call.first = static_cast<std::uint32_t>(text_.size());
    call.count = static_cast<std::uint32_t>(utf8.size());
    text_.append(utf8);
}

void DrawList::SetClip(const RectF& r) {
    Add(Op::Clip, {}).rect = r;
}

void DrawList::ClearClip() {
    Add(Op::Unclip, {});
}

std::shared_ptr<Texture> DrawList::LoadTexture(const std::string& path) {
    return target_ ? target_->LoadTexture(path) : nullptr;
}

bool DrawList::SavePng(const std::string& path) {
    Log::Error("Renderer2D: a draw list has no picture to write to '" + path + "'");
    return false;
}

// The bytes include the offsets into the shared buffers. If an earlier text grows from "9" to
// "10", every later text starts one byte further on and counts as changed although it draws the
// same. This costs some redrawing but never hides a change.
bool DrawList::Same(const DrawList& a, const Call& x, const DrawList& b, const Call& y) {
    if (std::memcmp(&x, &y, sizeof(Call)) != 0) return false;
    switch (x.op) {
    case Op::Polygon:
    case Op::Polyline:
        return SameBytes(a.points_.data() + x.first, b.points_.data() + y.first, x.count);
    case Op::Mesh:
        // Points and uvs lie in one run, so a single comparison of count + flags entries covers
        // both.
        return SameBytes(a.points_.data() + x.first, b.points_.data() + y.first, x.count + x.flags) &&
               SameBytes(a.indices_.data() + x.firstIndex, b.indices_.data() + y.firstIndex, x.indexCount);
    case Op::Text:
        return SameBytes(a.text_.data() + x.first, b.text_.data() + y.first, x.count);
    default:
        return true;
    }
}

std::size_t DrawList::CommonPrefix(const DrawList& a, const DrawList& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!Same(a, a.calls_[i], b, b.calls_[i])) return i;
    return n;
}

// Also false for text without a target to measure it and for bounds that are not finite; callers
// must not use out then.
bool DrawList::Bounds(const Call& c, RectF& out) const {
    switch (c.op) {
    case Op::Clear:
    case Op::Clip:
    case Op::Unclip:
        return false;
    case Op::Polygon:
        out = PointBounds(Points(c.first, c.count));
        break;
    case Op::Polyline: // a mitre reaches at most twice the width out
        out = Grown(PointBounds(Points(c.first, c.count)), 2 * c.a);
        break;
    case Op::Mesh:
        out = PointBounds(Points(c.first, c.count));
        break;
    case Op::Circle:
        out = {c.rect.x - c.a, c.rect.y - c.a, 2 * c.a, 2 * c.a};
        break;
    case Op::Rect:
    case Op::RoundedRect:
        out = c.rect;
        break;
    case Op::Texture: { // turned about its centre: within the circle through its corners
        // A 30 by 40 picture has a diagonal of 50, so r is 25 and the bounds are a 50 by 50 square
        // about its centre, whatever the angle.
        const float r = std::sqrt(c.rect.w * c.rect.w + c.rect.h * c.rect.h) / 2;
        out = {c.rect.x + c.rect.w / 2 - r, c.rect.y + c.rect.h / 2 - r, 2 * r, 2 * r};
        break;
    }
    case Op::Text: {
        if (!target_) return false;
        const auto face = static_cast<FontFace>(c.flags >> 8);
        const Vec2 size = target_->MeasureText({text_.data() + c.first, c.count}, c.a, face);
        const auto align = static_cast<TextAlign>(c.flags & 0xff);
        // The recorded x is the left edge, the middle or the right edge of the text, depending on
        // its alignment.
        const float x = align == TextAlign::Center  ? c.rect.x - size.x / 2
                        : align == TextAlign::Right ? c.rect.x - size.x
                                                    : c.rect.x;
        // Glyphs may reach a little past the measured box; an outline grows it on every side.
        out = Grown({x, c.rect.y, size.x, size.y}, c.b + c.a / 4);
        break;
    }
    }
    out = Grown(out, kMargin);
    // Infinite or NaN values would make the later overlap and size tests meaningless.
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.w) && std::isfinite(out.h);
}

// Walks both lists in step from the first difference and gathers the bounds of each differing
// pair. Calls added or removed make the sizes differ and rule this out from the start.
bool DrawList::ChangedArea(const DrawList& a, const DrawList& b, std::size_t from, RectF& area) {
    if (a.size() != b.size()) return false;
    area = {};
    for (std::size_t i = from; i < a.size(); ++i) {
        const Call& x = a.calls_[i];
        const Call& y = b.calls_[i];
        if (Same(a, x, b, y)) continue;
        RectF bx, by;
        if (x.op != y.op || !a.Bounds(x, bx) || !b.Bounds(y, by)) return false;
        // Both the old and the new place count: a rect moved from x 10 to x 50 has to be wiped at
        // 10 as well as drawn at 50.
        area = Union(area, Union(bx, by));
    }
    if (!(area.w > 0 && area.h > 0)) return false;
    // Rounded outward to whole pixels: x from 10.4 to 20.2 becomes 10 to 21, a width of 11.
    const float x0 = std::floor(area.x), y0 = std::floor(area.y);
    area = {x0, y0, std::ceil(area.x + area.w) - x0, std::ceil(area.y + area.h) - y0};
    return true;
}

bool DrawList::GrowOverPictures(RectF& area) const {
    // Taking in one picture can make the area touch another, even one earlier in the list, so the
    // calls are gone through again until a pass adds nothing. The fourth pass must be such a pass;
    // if it still grows, the area is given up.
    for (int pass = 0; pass < 4; ++pass) {
        bool grown = false;
        for (const Call& c : calls_) {
            if (c.op != Op::Texture && c.op != Op::Mesh && c.op != Op::Text) continue;
            RectF b;
            if (!Bounds(c, b)) return false;
            if (!Overlap(b, area) || Holds(area, b)) continue;
            area = Union(area, b);
            grown = true;
        }
        if (!grown) {
            const float x0 = std::floor(area.x), y0 = std::floor(area.y);
            area = {x0, y0, std::ceil(area.x + area.w) - x0, std::ceil(area.y + area.h) - y0};
            return true;
        }
    }
    return false;
}

// ReplayWithin stands in for a clear with a polygon fill, which replaces what is beneath only when
// its colour is opaque.
bool DrawList::OpaqueFrom(std::size_t from) const {
    for (std::size_t i = from; i < calls_.size(); ++i)
        if (calls_[i].op == Op::Clear && calls_[i].color.a < 1) return false;
    return true;
}

bool DrawList::ReplayWithin(Renderer2D& out, const RectF& area, std::size_t from) const {
    // Tested before anything is drawn, so a false result leaves the picture as it was.
    if (!OpaqueFrom(from)) return false;
    RectF clip = area;
    // The clip call itself may lie before from and is then not replayed, so its effect is worked
    // out here and cut to the area.
    if (RectF before; ClipBefore(from, before)) clip = Intersection(before, area);
    out.SetClip(clip);
    for (std::size_t i = from; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        RectF b;
        switch (c.op) {
        case Op::Clear: { // an opaque fill of the area gives the same pixels as a clear
            const Vec2 corners[] = {{area.x, area.y},
                                    {area.x + area.w, area.y},
                                    {area.x + area.w, area.y + area.h},
                                    {area.x, area.y + area.h}};
            out.FillPolygon(corners, c.color);
            break;
        }
        case Op::Clip:
            // Every clip in the list is narrowed to the area; passing it on as recorded would let
            // calls draw over pixels outside, which are already right.
            clip = Intersection(c.rect, area);
            out.SetClip(clip);
            break;
        case Op::Unclip:
            clip = area;
            out.SetClip(area);
            break;
        default:
            // Only calls that can reach the current clip are made again, each through Replay as a
            // range of one.
            if (clip.w > 0 && clip.h > 0 && Bounds(c, b) && Overlap(b, clip)) Replay(out, i, i + 1);
            break;
        }
    }
    out.ClearClip();
    return true;
}

// The last Clip before i wins, as clips replace each other and do not nest. After an Unclip, clip
// may still hold an older rect, so it means something only when the result is true.
bool DrawList::ClipBefore(std::size_t i, RectF& clip) const {
    bool clipped = false;
    for (std::size_t k = 0; k < i && k < calls_.size(); ++k) {
        if (calls_[k].op == Op::Clip) {
            clipped = true;
            clip = calls_[k].rect;
        } else if (calls_[k].op == Op::Unclip) {
            clipped = false;
        }
    }
    return clipped;
}

void DrawList::Replay(Renderer2D& out, std::size_t from, std::size_t to) const {
    // A to beyond the end is cut back to the number of calls.
    to = std::min(to, calls_.size());
    for (std::size_t i = from; i < to; ++i) {
        const Call& c = calls_[i];
        switch (c.op) {
        case Op::Clear:
            out.Clear(c.color);
            break;
        case Op::Polygon:
            out.FillPolygon(Points(c.first, c.count), c.color);
            break;
        case Op::Circle:
            out.FillCircle({c.rect.x, c.rect.y}, c.a, c.color);
            break;
        case Op::Rect:
            out.FillRect(c.rect, c.color);
            break;
        case Op::RoundedRect:
            out.FillRoundedRect(c.rect, c.a, c.color);
            break;
        case Op::Polyline:
            out.DrawPolyline(Points(c.first, c.count), c.a, c.color, c.flags != 0);
            break;
        case Op::Texture:
            out.DrawTexture(*c.texture, c.rect, c.color, c.a);
            break;
        case Op::Mesh:
            out.DrawTextureMesh(*c.texture, Points(c.first, c.count), Points(c.first + c.count, c.flags),
                                {indices_.data() + c.firstIndex, c.indexCount}, c.color);
            break;
        case Op::Text:
            out.DrawText({text_.data() + c.first, c.count}, {c.rect.x, c.rect.y}, c.a, c.color,
                         static_cast<TextAlign>(c.flags & 0xff), static_cast<FontFace>(c.flags >> 8), c.b);
            break;
        case Op::Clip:
            out.SetClip(c.rect);
            break;
        case Op::Unclip:
            out.ClearClip();
            break;
        }
    }
}

void FrameCache::Forget() {
    // No keeper matches null, so the next Show treats its target as new and ignores the list still
    // held in shown_.
    shownOn_ = nullptr;
    kept_ = 0;
    inPlace_ = false;
    lowestCommon_ = kNoCommon;
    inPlaceFrames_ = 0;
}

// Tries the cheapest way first: skip, redraw an area in place, then draw on from the picture set
// aside or from nothing.
bool FrameCache::Show(DrawList& list, Renderer2D& out, PictureKeeper* keeper) {
    if (!keeper) {
        Forget();
        list.Replay(out, 0, list.size());
        return true;
    }
    const std::uint64_t version = keeper->pictureVersion();
    const bool sameTarget = shownOn_ == keeper;
    const std::size_t common = sameTarget ? DrawList::CommonPrefix(list, shown_) : 0;
    // Equal lists are not enough: a changed version means something else touched the picture
    // since, and it has to be drawn again.
    if (sameTarget && version == shownVersion_ && common == list.size() && common == shown_.size())
        return false;
    // What is set aside belongs to the former target and says nothing about this one.
    if (!sameTarget) {
        kept_ = 0;
        inPlace_ = false;
    }

    // A picture drawn in place that differs from the last frame in a small area is redrawn there.
    const Letterbox view = out.view();
    RectF area;
    // Where the picture set aside still holds the calls below the change, the area starts from
    // it and only the calls from there on are drawn again. When every change for a while has
    // been well above what is set aside, this frame is drawn whole instead, to set aside more.
    const bool keepHigher = lowestCommon_ != kNoCommon && lowestCommon_ > kept_ && lowestCommon_ <= common &&
                            inPlaceFrames_ >= kFramesBeforeKeepingHigher;
    // The order of these tests matters: the picture is touched only at the end, after the area is
    // known to be small enough. The view must be unscaled and unshifted so that logical pixels are
    // output pixels. On a 1000 by 500 output the area may cover 200,000 pixels. OpaqueFrom comes
    // before RestorePictureWithin because a restored area must be drawn over; ReplayWithin
    // refusing after that would leave it half done.
    if (!keepHigher && inPlace_ && version == shownVersion_ && view.scale == 1 && view.offset == Vec2{} &&
        DrawList::ChangedArea(list, shown_, common, area) && list.GrowOverPictures(area) &&
        area.w * area.h <= kMostRedrawnInPlace * static_cast<float>(out.Width() * out.Height()) &&
        list.ReplayWithin(out, area,
                          kept_ > 0 && kept_ <= common && list.OpaqueFrom(kept_) &&
                                  keeper->RestorePictureWithin(area)
                              ? kept_
                              : 0)) {
        // A call below kept_ changed, so the picture set aside no longer fits this list. inPlace_
        // stays true, and later small changes can still be redrawn from call 0.
        if (kept_ > common) kept_ = 0;
        lowestCommon_ = std::min(lowestCommon_, common);
        ++inPlaceFrames_;
        shownVersion_ = keeper->pictureVersion();
        shown_.Swap(list);
        return true;
    }

    // Start from the picture set aside when nothing below it changed, else from nothing.
    std::size_t from = 0;
    if (kept_ > 0 && kept_ <= common && keeper->RestorePicture()) {
        from = kept_;
        // Restoring brings back pixels; the clip that was in force at call kept_ has to be set
        // again for the calls that follow.
        if (keptClipped_)
            out.SetClip(keptClip_);
        else
            out.ClearClip();
    } else {
        kept_ = 0;
    }
    // What changed this frame is likely to change the next: set the picture below it aside.
    const std::size_t keepAt = keepHigher ? lowestCommon_ : common;
    lowestCommon_ = kNoCommon;
    inPlaceFrames_ = 0;
    // With 10 of 60 calls set aside and the first 25 unchanged, calls 10 to 25 are drawn on the
    // restored picture, the result is set aside, and 25 to 60 follow. Nothing new is set aside
    // when the restored picture already reaches keepAt, or when no calls would remain above it.
    if (keepAt > from && keepAt < list.size()) {
        list.Replay(out, from, keepAt);
        // Must come between the two replays, while the picture holds exactly the calls below
        // keepAt. If the target declines, the frame is still completed below.
        if (keeper->KeepPicture()) {
            inPlace_ = true;
            kept_ = keepAt;
            keptClipped_ = list.ClipBefore(keepAt, keptClip_);
        }
        from = keepAt;
    }
    list.Replay(out, from, list.size());
    shownOn_ = keeper;
    // Read only now, so that this frame's own drawing is not taken for an outside change next
    // time.
    shownVersion_ = keeper->pictureVersion();
    shown_.Swap(list);
    return true;
}

} // namespace engine

#include "engine/DrawList.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

template <class T> bool SameBytes(const T* a, const T* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

} // namespace

void DrawList::Begin(Renderer2D& target) {
    target_ = &target;
    calls_.clear();
    points_.clear();
    indices_.clear();
    text_.clear();
}

DrawList::Call& DrawList::Add(Op op, Color c) {
    static_assert(sizeof(Call) == sizeof(void*) + 16 + 16 + 2 * 4 + 2 * 4 + 4 * 4, "a call has no padding");
    Call& call = calls_.emplace_back();
    call.op = op;
    call.color = c;
    return call;
}

std::uint32_t DrawList::AddPoints(std::span<const Vec2> points) {
    const auto first = static_cast<std::uint32_t>(points_.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return first;
}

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

bool DrawList::Same(const DrawList& a, const Call& x, const DrawList& b, const Call& y) {
    if (std::memcmp(&x, &y, sizeof(Call)) != 0) return false;
    switch (x.op) {
    case Op::Polygon:
    case Op::Polyline:
        return SameBytes(a.points_.data() + x.first, b.points_.data() + y.first, x.count);
    case Op::Mesh:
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
    shownOn_ = nullptr;
    kept_ = 0;
}

bool FrameCache::Show(DrawList& list, Renderer2D& out, PictureKeeper* keeper) {
    if (!keeper) {
        Forget();
        list.Replay(out, 0, list.size());
        return true;
    }
    const std::uint64_t version = keeper->pictureVersion();
    const bool sameTarget = shownOn_ == keeper;
    const std::size_t common = sameTarget ? DrawList::CommonPrefix(list, shown_) : 0;
    if (sameTarget && version == shownVersion_ && common == list.size() && common == shown_.size())
        return false;
    if (!sameTarget) kept_ = 0;

    // Start from the picture set aside when nothing below it changed, else from nothing.
    std::size_t from = 0;
    if (kept_ > 0 && kept_ <= common && keeper->RestorePicture()) {
        from = kept_;
        if (keptClipped_)
            out.SetClip(keptClip_);
        else
            out.ClearClip();
    } else {
        kept_ = 0;
    }
    // What changed this frame is likely to change the next: set the picture below it aside.
    if (common > from && common < list.size()) {
        list.Replay(out, from, common);
        if (keeper->KeepPicture()) {
            kept_ = common;
            keptClipped_ = list.ClipBefore(common, keptClip_);
        }
        from = common;
    }
    list.Replay(out, from, list.size());
    shownOn_ = keeper;
    shownVersion_ = keeper->pictureVersion();
    shown_.Swap(list);
    return true;
}

} // namespace engine

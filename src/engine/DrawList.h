#pragma once
#include "engine/Renderer2D.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The drawing calls of one frame, kept instead of done, so that a frame can be compared with the
// one before and only what differs drawn again (FrameCache). Sizes, text measures and pictures
// are the target's, asked for straight away. Its memory is reused from frame to frame.
class DrawList final : public Renderer2D {
public:
    // Empties the list; target answers what the calls need to know while they are made.
    void Begin(Renderer2D& target);
    // Exchanges the calls of the two lists, with their memory.
    void Swap(DrawList& other);
    // Number of calls.
    std::size_t size() const { return calls_.size(); }
    // How many leading calls a and b have in common.
    static std::size_t CommonPrefix(const DrawList& a, const DrawList& b);
    // Makes calls [from, to) again, on out.
    void Replay(Renderer2D& out, std::size_t from, std::size_t to) const;
    // The clip in force before call i (true, and its rect), counting from no clip at the start.
    bool ClipBefore(std::size_t i, RectF& clip) const;
    // The calls that differ between a and b, which hold the same kinds of calls in the same
    // order, all within the rect given back (logical pixels, whole ones); false when they are
    // not alike that way or what differs cannot be bounded (a clear).
    static bool ChangedArea(const DrawList& a, const DrawList& b, std::size_t from, RectF& area);
    // Grows area until it holds the whole of every picture drawn across it, so that no picture is
    // drawn cut (a cut picture can sample differently); false when it keeps growing.
    bool GrowOverPictures(RectF& area) const;
    // Draws the list from call `from` on again within area only, on a picture that shows the
    // list already outside it and the calls before `from` inside it: the calls that reach into
    // it, clipped to it. False, drawing nothing, when a clear among them is not opaque (it could
    // not be redrawn in part).
    bool ReplayWithin(Renderer2D& out, const RectF& area, std::size_t from = 0) const;
    // Whether ReplayWithin can draw the calls from `from` on.
    bool OpaqueFrom(std::size_t from) const;

    int Width() const override { return target_ ? target_->Width() : 0; }
    int Height() const override { return target_ ? target_->Height() : 0; }
    Letterbox view() const override { return target_ ? target_->view() : Letterbox{}; }

    void Clear(Color c) override;
    void FillPolygon(std::span<const Vec2> points, Color c) override;
    void FillCircle(Vec2 centre, float radius, Color c) override;
    void FillRect(const RectF& r, Color c) override;
    void FillRoundedRect(const RectF& r, float radius, Color c) override;
    void DrawPolyline(std::span<const Vec2> points, float width, Color c, bool closed) override;
    void DrawTexture(const Texture& t, const RectF& dst, Color tint, float angleDegrees) override;
    void DrawTextureMesh(const Texture& t, std::span<const Vec2> points, std::span<const Vec2> uvs,
                         std::span<const int> indices, Color tint) override;
    Vec2 MeasureText(std::string_view utf8, float pixelSize, FontFace face = FontFace::Body) override;
    void DrawText(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align,
                  FontFace face = FontFace::Body, float outline = 0) override;
    void SetClip(const RectF& r) override;
    void ClearClip() override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    // A list holds no picture.
    bool SavePng(const std::string& path) override;

private:
    enum class Op : std::uint32_t {
        Clear,
        Polygon,
        Circle,
        Rect,
        RoundedRect,
        Polyline,
        Texture,
        Mesh,
        Text,
        Clip,
        Unclip
    };
    // One call, every byte of it set, so that two calls compare with memcmp. What a call draws
    // from (points, uvs, indices, text) sits in the list's shared buffers at first/count.
    struct Call {
        // Pictures come from the scene renderer's texture cache and stay as long as it does, so
        // one is told by its address.
        const Texture* texture = nullptr;
        Color color{0, 0, 0, 0};
        RectF rect;
        float a = 0, b = 0;
        Op op = Op::Clear;
        std::uint32_t flags = 0;
        std::uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0;
    };

    Call& Add(Op op, Color c);
    std::uint32_t AddPoints(std::span<const Vec2> points);
    static bool Same(const DrawList& a, const Call& x, const DrawList& b, const Call& y);
    // What a call may touch, in logical pixels with a margin; false for a clear and the clips.
    bool Bounds(const Call& c, RectF& out) const;
    std::span<const Vec2> Points(std::uint32_t first, std::uint32_t count) const {
        return {points_.data() + first, count};
    }

    Renderer2D* target_ = nullptr;
    std::vector<Call> calls_;
    std::vector<Vec2> points_; // polygon and line points; a mesh's points, then its uvs
    std::vector<int> indices_;
    std::string text_;
};

// What a target that keeps its picture from one frame to the next offers a FrameCache.
class PictureKeeper {
public:
    virtual ~PictureKeeper() = default;
    // Counts the changes made to the picture (drawing, a new output size, a picture lost to the
    // OS), so that a frame that would draw the same picture again can be skipped.
    virtual std::uint64_t pictureVersion() const = 0;
    // Sets the picture as it stands aside, for RestorePicture; false where it cannot (a window).
    virtual bool KeepPicture() = 0;
    // The picture set aside, back in place of what is drawn now; false when there is none or
    // the output has changed size since.
    virtual bool RestorePicture() = 0;
    // The same within area alone (logical pixels, whole ones, on an output that is not scaled),
    // where a target can; false, changing nothing, where it cannot.
    virtual bool RestorePictureWithin(const RectF& area) {
        (void)area;
        return false;
    }
};

// Brings a target's picture to what a frame's draw list draws, with as little drawing as the
// target allows. A target that keeps its picture between frames (a PictureKeeper) is left alone
// when the list is the one it shows; one that can also set a picture aside keeps the picture as
// it stood below the first call that changed, and later frames that change only above it start
// from there. Any other target gets the whole list every frame.
class FrameCache {
public:
    // False when out already showed what list draws, so nothing was drawn. The list is taken:
    // its memory is swapped with the list shown before.
    bool Show(DrawList& list, Renderer2D& out, PictureKeeper* keeper);
    // The next frame is drawn whole.
    void Forget();

private:
    DrawList shown_;
    const PictureKeeper* shownOn_ = nullptr;
    std::uint64_t shownVersion_ = 0;
    // The calls whose picture out has set aside; 0: none.
    std::size_t kept_ = 0;
    // The target has set a picture aside, so it draws on the same picture from frame to frame.
    bool inPlace_ = false;
    bool keptClipped_ = false;
    RectF keptClip_;
    // The fewest calls that frames drawn in place since the last full frame had in common with
    // the frame before, and how many such frames there were.
    static constexpr std::size_t kNoCommon = SIZE_MAX;
    static constexpr int kFramesBeforeKeepingHigher = 30;
    std::size_t lowestCommon_ = kNoCommon;
    int inPlaceFrames_ = 0;
};

} // namespace engine

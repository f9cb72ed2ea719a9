#pragma once
#include "engine/UiComponents.h"
#include "engine/ui/SkeletonAnimationState.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A skeleton drawn on a canvas, its origin at its RectTransform's pivot: interface characters,
// animated bars. Its parts are drawn in their order, tinted by color. Each frame it plays its
// tracks on by the frame time and poses the parts from them.
class SkeletonGraphic final : public Graphic {
public:
    // Loads a skeleton asset (read once per path); false, with a log line, when it cannot be
    // read. The tracks are emptied and the parts take their setup pose.
    bool SetSkeleton(const std::string& assetPath);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return state_.data(); }

    SkeletonAnimationState& AnimationState() { return state_; }
    const SkeletonAnimationState& AnimationState() const { return state_; }

    // The parts' poses as last applied: the setup pose until something plays.
    std::span<const PartPose> pose() const { return pose_; }
    // A part's placement on the canvas (canvas pixels, y up) in that pose.
    Affine2D PartMatrix(std::size_t part) const;
    // Poses the parts once from the setup pose with the named animation at time seconds (a
    // bar's fill), tracks untouched; the next frame with a track playing poses them again.
    bool PoseAt(std::string_view animationName, float time);

    // The named skin's tints over the parts from now on; an empty name or an unknown one (logged)
    // shows the parts untinted.
    bool SetSkin(std::string_view skinName);
    const SkeletonSkin* skin() const { return skin_; }

    // A frozen skeleton's tracks stand still: its pose holds what it last showed (a bar posed by
    // PoseAt) until it thaws.
    bool freeze = false;

    void Update() override;
    void Draw(DrawContext& ctx) const override;

private:
    void ComputeMatrices() const;

    SkeletonAnimationState state_;
    std::vector<PartPose> pose_;
    const SkeletonSkin* skin_ = nullptr;
    std::vector<Color> tints_;               // per part, from the skin
    mutable std::vector<Affine2D> matrices_; // scratch of the drawing, one per part
};

} // namespace engine

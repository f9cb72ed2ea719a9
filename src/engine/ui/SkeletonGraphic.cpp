/*
 * Turns skeleton data into per-part poses, the poses into canvas matrices, and those into tinted
 * shapes. The pose, matrix and tint lists are resized together to the part count when the data is
 * set, so one part index serves all three. Update and PoseAt write poses; the matrices are worked
 * out from them afresh for each draw or placement query.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

bool SkeletonGraphic::SetSkeleton(const std::string& assetPath) {
    auto data = SkeletonData::Load(assetPath);
    if (!data)
        Log::Error("SkeletonGraphic '" + gameObject().name() + "': no skeleton from '" + assetPath + "'");
    SetSkeletonData(std::move(data));
    return skeletonData() != nullptr;
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    state_.SetData(std::move(data));
    const std::size_t n = skeletonData() ? skeletonData()->parts().size() : 0;
    pose_.assign(n, PartPose{});
    matrices_.assign(n, Affine2D{});
    tints_.assign(n, Color{1, 1, 1, 1});
    // A skin belongs to the data it was found in, so new data starts without one and with white
    // tints.
    skin_ = nullptr;
    if (skeletonData()) skeletonData()->SetToSetupPose(pose_);
}

bool SkeletonGraphic::SetSkin(std::string_view skinName) {
    const SkeletonData* data = skeletonData();
    const SkeletonSkin* found = data && !skinName.empty() ? data->FindSkin(skinName) : nullptr;
    if (!skinName.empty() && !found)
        Log::Error("SkeletonGraphic '" + gameObject().name() + "': no skin '" + std::string(skinName) + "'");
    skin_ = found;
    // White multiplies to no change. Resetting first keeps an earlier skin's tints from lingering
    // on parts this one doesn't list.
    tints_.assign(pose_.size(), Color{1, 1, 1, 1});
    if (found)
        for (const auto& [part, tint] : found->tints)
            if (part < tints_.size()) tints_[part] = tint;
    return found != nullptr || skinName.empty();
}

bool SkeletonGraphic::PoseAt(std::string_view animationName, float time) {
    const SkeletonData* data = skeletonData();
    const SkeletonAnimation* animation = data ? data->FindAnimation(animationName) : nullptr;
    if (!animation) {
        Log::Error("SkeletonGraphic '" + gameObject().name() + "': no animation '" +
                   std::string(animationName) + "' to pose");
        return false;
    }
    // The clip writes only what it keys, so starting from the setup pose clears whatever an
    // earlier pose left elsewhere.
    data->SetToSetupPose(pose_);
    animation->Apply(time, data->parts(), pose_);
    return true;
}

void SkeletonGraphic::Update() {
    if (freeze) return;
    state_.Update(Time::deltaTime());
    state_.Apply(pose_);
}

void SkeletonGraphic::ComputeMatrices() const {
    const RectTransform* rt = gameObject().rectTransform();
    const Affine2D origin = rt ? rt->WorldMatrix() : transform().WorldMatrix();
    const auto parts = skeletonData()->parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartPose& p = pose_[i];
        const int parent = parts[i].parent;
        // A parent is listed before its children, so its matrix already belongs to this pass.
        // Going through the parts in another order would mix in stale matrices.
        const Affine2D& base = parent >= 0 ? matrices_[static_cast<std::size_t>(parent)] : origin;
        matrices_[i] = base * Affine2D::Trs(p.position, p.rotation, p.scale);
    }
}

Affine2D SkeletonGraphic::PartMatrix(std::size_t part) const {
    if (!skeletonData() || part >= pose_.size()) return {};
    ComputeMatrices();
    return matrices_[part];
}

void SkeletonGraphic::Draw(DrawContext& ctx) const {
    if (!skeletonData()) return;
    ComputeMatrices();
    const auto parts = skeletonData()->parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Color& c = pose_[i].color;
        const Color& t = tints_[i];
        // Pose colour, skin tint and component colour multiply: reds of 0.8, 0.5 and 1 draw as
        // 0.4. Only alpha also takes the context's alpha.
        DrawUiShape(
            ctx, parts[i].shape, matrices_[i],
            {c.r * t.r * color.r, c.g * t.g * color.g, c.b * t.b * color.b, c.a * t.a * color.a * ctx.alpha});
    }
}

} // namespace engine

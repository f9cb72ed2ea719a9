/*
 * Derives world position, rotation and scale by walking the parent chain on every call; nothing is
 * cached, so a change in an ancestor shows at once. The hierarchy itself lives in GameObject, and
 * the parent and child methods translate between the two types. RectTransform replaces the stored
 * local position with one computed from its parent's rectangle, and because that call is virtual
 * the same matrix code serves both kinds.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"

#include <algorithm>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return gameObject().childCount();
}
Transform* Transform::GetChild(std::size_t i) const {
    return &gameObject().child(i)->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = gameObject().FindChild(path);
    return o ? &o->transform() : nullptr;
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::Trs(localPosition().xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine2D Transform::WorldMatrix() const {
    const Transform* p = parent();
    // The parent stands on the left, so a point goes through the local matrix first and then up
    // the chain.
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    const Vec3 local = localPosition();
    if (!p) return local;
    // The matrix is 2D, so z just adds up along the chain, untouched by rotation and scale.
    return {p->WorldMatrix().Apply(local.xy()), p->position().z + local.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition({p->WorldMatrix().Inverse().Apply(world.xy()), world.z - p->position().z});
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::SetLossyScale(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localScale_ = world;
        return;
    }
    const Vec3 ps = p->lossyScale();
    // A parent scale of 0 cannot be divided out, so the world value is stored as it is; otherwise
    // world 6 under parent 2 stores 3.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(world.x, ps.x), div(world.y, ps.y), div(world.z, ps.z)};
}

// --- RectTransform --------------------------------------------------------------------------

namespace {
const RectTransform* ParentRect(const Transform& t) {
    const GameObject* p = t.gameObject().parent();
    return p ? p->rectTransform() : nullptr;
}
} // namespace

Vec2 RectTransform::size() const {
    const RectTransform* p = ParentRect(*this);
    const Vec2 parentSize = p ? p->size() : Vec2{};
    // Anchors 0 and 1 in a parent 800 wide with sizeDelta -20 give 780; equal anchors, or no
    // parent rectangle, leave sizeDelta alone.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

RectF RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec3 RectTransform::localPosition() const {
    const RectTransform* p = ParentRect(*this);
    const RectF pr = p ? p->rect() : RectF{};
    const Vec2 origin{pr.x, pr.y}, parentSize{pr.w, pr.h};
    const Vec2 lo = origin + anchorMin * parentSize;
    const Vec2 hi = origin + anchorMax * parentSize;
    // The pivot picks the point between the two anchors: with 0 and 1 in a parent spanning -400 to
    // 400, a pivot of 0.25 gives -200.
    const Vec2 anchorPoint = lo + (hi - lo) * pivot;
    return {anchorPoint + anchoredPosition, z_};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    // The position is derived, so the difference goes into anchoredPosition: moving from local x
    // 30 to 50 adds 20 and leaves the anchors alone.
    anchoredPosition = anchoredPosition + (p.xy() - localPosition().xy());
    z_ = p.z;
}

RectF RectTransform::ScreenRect() const {
    const Affine2D m = WorldMatrix();
    const RectF r = rect();
    // Under rotation any corner can be the outermost one, so all four are measured.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 s = CanvasToScreen(m.Apply(c));
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Affine2D m = WorldMatrix();
    if (!m.Invertible()) return false; // scaled to nothing: covers no point
    const Vec2 local = m.Inverse().Apply(ScreenToCanvas(screen));
    const RectF r = rect();
    // The far edges are excluded, so a point on the border between two touching rectangles belongs
    // to one of them.
    return local.x >= r.x && local.x < r.x + r.w && local.y >= r.y && local.y < r.y + r.h;
}

Vec2 CanvasToScreen(Vec2 canvas) {
    return {canvas.x, static_cast<float>(Screen::height) - canvas.y};
}
Vec2 ScreenToCanvas(Vec2 screen) {
    return {screen.x, static_cast<float>(Screen::height) - screen.y};
}

} // namespace engine

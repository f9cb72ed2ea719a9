#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <string_view>

namespace engine {

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
// World values are computed through the parent chain on request.
class Transform : public Component {
public:
    ~Transform() override = default;

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the chain (exact while rotations keep axes aligned).
    Vec3 lossyScale() const;
    void SetLossyScale(Vec3 world);

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t i) const;
    Transform* Find(std::string_view path) const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

// A UI rectangle laid out inside its parent's rectangle. Units are canvas pixels with y up and
// anchors from the parent's bottom-left (0,0) to top-right (1,1); the local position is derived
// from the layout, so world positions of UI objects are canvas pixels too.
class RectTransform final : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    Vec2 size() const;
    // The rectangle in local units, relative to the pivot (y up).
    RectF rect() const;
    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    // Bounding box on screen (pixels, y down) and the world z rotation.
    RectF ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;

private:
    float z_ = 0;
};

// Canvas pixels (y up) to screen pixels (y down) and back.
Vec2 CanvasToScreen(Vec2 canvas);
Vec2 ScreenToCanvas(Vec2 screen);

} // namespace engine

#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How a shutter looks: a round steel frame round the screw head with three slats across it.
// Shut, the slats lie flat and hide the head; open, they stand edge-on and the head shows
// between them. Built in code, like its "template".
namespace board {

class ShutterSprite final : public engine::Renderer {
public:
    static constexpr int kSlats = 3;

    ShutterSprite();

    float open = 0; // 0 shut .. 1 open: how far the slats have turned
    engine::Color frame{0.55f, 0.58f, 0.66f, 1};
    engine::Color slatDark{0.4f, 0.43f, 0.5f, 1};
    engine::Color shadowColor{0, 0, 0, 0.22f};
    engine::Vec2 shadowOffset{0.06f, -0.09f};
    float opacity = 1;

    void Draw(engine::DrawContext& ctx) const override;

private:
    mutable std::vector<engine::Vec2> screen_;
};

// The animator behind the shutter: its bool "on" (open) turns the slats over kFlipTime; a
// removed shutter fades as it goes.
class ShutterAnimator final : public engine::Behaviour {
public:
    static constexpr float kFlipTime = 0.22f;

    engine::Handle<ShutterSprite> sprite;

    // Logs a bool it does not know.
    void SetBool(std::string_view name, bool value);
    bool on() const { return on_; }

    void Update() override;

private:
    bool on_ = false;
};

// The shutter at a world position under parent, switched off; the caller fills its
// ShutterBodyProvider and switches it on.
engine::GameObject* BuildShutterBody(engine::Transform& parent, engine::Vec3 worldPosition);

} // namespace board

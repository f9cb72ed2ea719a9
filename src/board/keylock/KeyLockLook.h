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

// How keys and locks look, and the key and lock-picture "templates", built in code.
namespace board {

// A golden key. On its screw it is a key ring round the head with the key hanging from it; once
// dropped it is the key alone, its bow up and its bit down (the side that faces the lock in
// flight).
class KeySprite final : public engine::Renderer {
public:
    KeySprite();

    // The key as it looks once it has left its screw.
    void ShowSingle() { single_ = true; }
    bool single() const { return single_; }

    engine::Color rim{0.7f, 0.48f, 0.12f, 1};
    engine::Color shadowColor{0, 0, 0, 0.22f};
    engine::Vec2 shadowOffset{0.07f, -0.1f};

    void Draw(engine::DrawContext& ctx) const override;

private:
    void DrawKey(engine::DrawContext& ctx, const engine::Affine2D& m, engine::Vec2 at, float turn,
                 engine::Vec2 offset, bool shadow) const;

    bool single_ = false;
    mutable std::vector<engine::Vec2> screen_;
};

// A padlock over its screw: a round-cornered body with a keyhole and a steel shackle. open (0..1)
// lifts the shackle out of the body and swings it aside; opacity and the object's scale do the
// rest of the opening.
class LockSprite final : public engine::Renderer {
public:
    LockSprite();

    engine::Color rim{0.62f, 0.38f, 0.1f, 1};
    engine::Color steel{0.74f, 0.77f, 0.82f, 1};
    engine::Color keyhole{0.28f, 0.16f, 0.06f, 1};
    engine::Color shadowColor{0, 0, 0, 0.22f};
    engine::Vec2 shadowOffset{0.07f, -0.1f};
    float open = 0;
    float opacity = 1;

    void Draw(engine::DrawContext& ctx) const override;

private:
    mutable std::vector<engine::Vec2> screen_;
};

// What a lock picture plays: "open", the shackle springs up and aside, then the lock swells a
// little and fades.
class LockImageAnimator final : public engine::Behaviour {
public:
    static constexpr float kShackleTime = 0.3f;
    static constexpr float kFadeTime = 0.6f;

    engine::Handle<LockSprite> lock;

    // Logs a state it does not know.
    void Play(std::string_view state);
    void Update() override;
    bool opening() const { return opening_; }

private:
    float time_ = 0;
    bool opening_ = false;
};

// The key under its screw's transform, switched off; the caller fills its KeyProvider.
engine::GameObject* BuildKey(engine::Transform& screw);
// The lock picture under its screw's transform, switched off.
engine::GameObject* BuildLockImage(engine::Transform& screw);

} // namespace board

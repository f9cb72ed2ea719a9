#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Renderer;

// How a looped tween starts its next pass: from the beginning, or backwards from the end.
enum class LoopType { Restart, Yoyo };

// A handle to an animation run by the frame driver once per frame, right after the Update pass.
// Copies refer to the same tween. Once the tween has finished or was killed, every call on the
// handle does nothing and IsActive() is false, so views may keep handles around freely.
//
// A tween takes its start value from its target when it first plays (after its delay), and it
// stops, without its completion callback, when the object it animates (or is linked to) is gone.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;

    // Set up a tween in the frame it is made, before it first plays (and before it is put into
    // a sequence, whose layout is fixed when a tween is added).
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve); // the curve is copied
    Tween& SetDelay(float seconds);
    // loops passes; -1 loops for ever (such a tween never completes by itself).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Also stops the tween when owner goes.
    Tween& SetLink(const Object& owner);

    // Jumps to the end value (an endless loop: the end of a forward pass), runs the completion
    // callbacks and ends the tween.
    void Complete();
    // Ends the tween where it is, without its completion callback (or completes it when asked).
    void Kill(bool complete = false);

    std::uint64_t id() const { return id_; }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    explicit Tween(std::uint64_t id) : id_(id) {}

private:
    friend class Tweens;
    std::uint64_t id_ = 0;
};

// Tweens played one after another (Append) or side by side (Join), with pauses and callbacks.
// A tween put into a sequence is driven by it alone: it cannot be completed or killed by
// itself any more, and it may not loop for ever.
class Sequence final : public Tween {
public:
    Sequence() = default;

    // Starts tween when everything added so far has ended.
    Sequence& Append(Tween tween);
    // Starts tween together with the tween or pause added last.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class Tweens;
    using Tween::Tween;
};

// Makes and runs the tweens. Durations are in seconds; every tween is linear until SetEase.
class Tweens {
public:
    static Tween Move(Transform& target, Vec3 to, float duration); // world position
    static Tween MoveLocal(Transform& target, Vec3 to, float duration);
    // Rotation in degrees about z, interpolated as a number (a full turn is 360, not 0).
    static Tween Rotate(Transform& target, float degrees, float duration);
    static Tween RotateLocal(Transform& target, float degrees, float duration);
    static Tween Scale(Transform& target, Vec3 to, float duration); // local scale
    static Tween Scale(Transform& target, float to, float duration);
    static Tween AnchorPos(RectTransform& target, Vec2 to, float duration);
    static Tween SizeDelta(RectTransform& target, Vec2 to, float duration);
    static Tween Fade(CanvasGroup& target, float alpha, float duration);
    static Tween Fade(Graphic& target, float alpha, float duration);  // an Image's or Text's colour
    static Tween Fade(Renderer& target, float alpha, float duration); // a SpriteRenderer's colour
    static Tween Fill(Image& target, float amount, float duration);
    // The scale swings out by punch and back, vibrato half-swings that die out at the end;
    // elasticity (0..1) is how far it swings past the start on the way back.
    static Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // Hands every value from from to to to onValue; SetLink ties it to an object.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    static Sequence NewSequence();

    // Stops every tween; with complete each one first jumps to its end and runs its callbacks.
    // Tweens made by those callbacks stay. Scene teardown calls KillAll().
    static void KillAll(bool complete = false);
    // Stops the tweens made on (or linked to) target; returns how many.
    static int Kill(const Object& target, bool complete = false);
    // Tweens running by themselves (those inside a sequence count with it).
    static std::size_t ActiveCount();

    // Frame driver: advances every tween by the frame time.
    static void Update(float deltaTime);
};

} // namespace engine

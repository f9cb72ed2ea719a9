#pragma once
#include "engine/Component.h"
#include "engine/DrawContext.h"
#include "engine/Hooks.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Root of a screen-space UI tree drawn over the world; canvases draw by ascending sortOrder and
// their elements in hierarchy order. The canvas object's RectTransform covers the screen.
class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    int sortOrder = 0;

    void Awake() override { FitToScreen(); }
    void FitToScreen();

    // Every canvas that exists, in or out of a scene (templates hold some), in no useful order:
    // finding the root canvases from here costs what the canvases cost, not the whole world.
    static const std::vector<Canvas*>& All();
};

// Fades (alpha), locks (interactable) and hides from the pointer (blocksRaycasts) everything
// on and below its object. The groups above have their say too, down to the nearest group with
// ignoreParentGroups.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the enabled CanvasGroups on an object and above it allow, taken together.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // above, with the groups on o applied (a walk from the root down).
    static GroupState Below(const GameObject& o, GroupState above);
    // The state at o, from the root down.
    static GroupState Of(const GameObject& o);
};

// Clips the drawing and the raycasts of everything below its object to the object's rect
// (nested masks intersect). The object's own graphics are not clipped by it.
class RectMask final : public Behaviour {};

// A drawn UI element; with raycastTarget it catches the pointer.
class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplied into color; a Button's ColorTint transition sets it (not read from files).
    Color stateTint{1, 1, 1, 1};

    virtual void Draw(DrawContext& ctx) const = 0;

protected:
    // color with the state tint and the groups' alpha.
    Color DrawColor(const DrawContext& ctx) const;
};

enum class ImageShape { Rect, RoundedRect };
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Border of a sliced picture, in picture pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A coloured shape or a PNG filling its RectTransform.
//   Simple: the picture stretched over the rect (or, with preserveAspect, the largest fit of it,
//           placed by the pivot).
//   Sliced: the picture's corners (border, times borderScale canvas pixels per picture pixel)
//           kept at their size, its edges and centre stretched. Shapes draw as Simple.
//   Filled: only the fillAmount (0..1) part, from fillOrigin: Horizontal and Vertical clip the
//           rect, Radial360 sweeps clockwise around its centre.
class Image : public Graphic {
public:
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0; // canvas pixels
    std::string image;      // asset path of a PNG; empty draws the shape in colour
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    SliceBorder border;
    float borderScale = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // an OriginHorizontal, OriginVertical or Origin360, after fillMethod
    float fillAmount = 1;
    // Drawn in place of image while not empty; a Button's SpriteSwap transition sets it (not
    // read from files).
    std::string overrideImage;

    void Draw(DrawContext& ctx) const override;
};

enum class VerticalAlign { Top, Middle, Bottom };

// UI text in its RectTransform; sizes in canvas pixels. Lines break at "\n" and, with wrap, at
// spaces to fit the rect's width (a word longer than the width is broken between characters).
// maxLines > 0 keeps that many lines, the last one ending in an ellipsis when text was dropped.
// An outline (outlineWidth > 0) and a drop shadow (shadowOffset not zero, x right and y up) are
// drawn under the text. Layout and rasterised lines are kept while nothing changes.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    FontFace font = FontFace::Body;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = false;
    int maxLines = 0;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{};

    // A line wider than the rectangle ends in an ellipsis (without wrap).
    bool ellipsis = false;

    // Set by a text field on its text (not read from files): while editing, one line clipped to the
    // rectangle, scrolled so the caret stays in view, with the selection highlighted; otherwise
    // the text cut with an ellipsis.
    struct Caret {
        bool editing = false;
        bool visible = false; // blinks while editing
        Color color{1, 1, 1, 1};
        float width = 2;
        std::size_t index = 0;                            // bytes of text before the caret
        std::size_t selectionBegin = 0, selectionEnd = 0; // selected bytes (none when equal)
        Color selectionColor{0.45f, 0.65f, 1.f, 0.45f};
    };
    Caret caret;

    // Lines laid out by the last draw.
    int lineCount() const { return static_cast<int>(layout_.lines().size()); }
    std::span<const std::string> lines() const { return layout_.lines(); }

    void Draw(DrawContext& ctx) const override;

private:
    // The editing view of a text field.
    void DrawEditing(DrawContext& ctx, const RectF& box, float px, float k) const;

    mutable TextLayout layout_;
    mutable std::size_t firstShown_ = 0; // byte where the editing view starts
};

// Callbacks run in the order they were added; one that throws is logged and the rest still run.
template <class... Args> class SignalOf {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (!listeners_)
            listeners_ = std::make_shared<List>();
        else if (listeners_.use_count() > 1) // an Invoke is running through this list
            listeners_ = std::make_shared<List>(*listeners_);
        listeners_->push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.reset(); }
    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    void Invoke(std::string_view what, const Args&... args) const {
        InvokeLabelled([what] { return std::string(what); }, args...);
    }
    // Invoke, with the text naming the call made only if a listener throws.
    template <class Label> void InvokeLabelled(Label&& label, const Args&... args) const {
        const auto held = listeners_;
        if (!held) return;
        for (const auto& l : *held)
            RunGuardedLabelled(label, [&] { l(args...); });
    }

private:
    using List = std::vector<Listener>;
    // Never changed while an Invoke holds it: a listener may add or remove listeners, and the call
    // under way still runs the ones it started with.
    std::shared_ptr<List> listeners_;
};

class Signal final : public SignalOf<> {};

enum class Transition { None, ColorTint, SpriteSwap };

// Clicked when the pointer goes down and up over it (or over a child without a handler of its
// own), unless the press became a drag. Its look follows its state:
//   ColorTint  - normalColor, pressedColor or disabledColor multiplied into targetGraphic
//   SpriteSwap - pressedImage or disabledImage shown by targetGraphic (an Image) in place of its own
// pressed while the pointer that went down on it is held, disabled while not interactable.
// targetGraphic defaults to the Image on the button's object. Without a transition (the default)
// the button leaves its graphics alone.
class Button final : public PointerHandler {
public:
    bool interactable = true;
    Signal onClick;
    Transition transition = Transition::None;
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedImage;
    std::string disabledImage;

    // Its own flag and every CanvasGroup above it allow interaction, and it is active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Puts the look of the current state on the target graphic (each frame after the updates).
    void ApplyLook();

    void Awake() override;
    void LateUpdate() override { ApplyLook(); }
    void OnDisable() override;

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(PointerEventData&) override { pressed_ = false; }
    void OnPointerClick(PointerEventData&) override;

private:
    enum class Look { Normal, Pressed, Disabled };
    // The target graphic, found on the button's object when none was given.
    Graphic* Target();
    void Show(Look look);

    bool pressed_ = false;
};

} // namespace engine

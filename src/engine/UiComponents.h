#pragma once
#include "engine/Component.h"
#include "engine/DrawContext.h"
#include "engine/Hooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Root of a screen-space UI tree drawn over the world; canvases draw by ascending sortOrder and
// their elements in hierarchy order. The canvas object's RectTransform covers the screen.
class Canvas final : public Behaviour {
public:
    int sortOrder = 0;

    void Awake() override { FitToScreen(); }
    void FitToScreen();
};

// Fades (alpha) and locks (interactable) everything below it; without blocksRaycasts the
// pointer passes through everything below it to what lies underneath.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A drawn UI element; with raycastTarget it catches the pointer.
class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void Draw(DrawContext& ctx) const = 0;
};

enum class ImageShape { Rect, RoundedRect };

// A coloured rectangle or PNG filling its RectTransform; fillAmount shows the left part only.
class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0; // canvas pixels
    std::string image;      // asset path of a PNG; empty draws the shape in colour
    float fillAmount = 1;

    void Draw(DrawContext& ctx) const override;
};

// A line of UI text, centred vertically in its RectTransform; fontSize in canvas pixels.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAlign alignment = TextAlign::Center;

    void Draw(DrawContext& ctx) const override;
};

// Callbacks run in the order they were added; one that throws is logged and the rest still run.
class Signal {
public:
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.reset(); }
    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
    void Invoke(std::string_view what) const;
    // Invoke, with the text naming the call made only if a listener throws.
    template <class Label> void InvokeLabelled(Label&& label) const {
        const auto held = listeners_;
        if (!held) return;
        for (const auto& l : *held)
            RunGuardedLabelled(label, [&] { l(); });
    }

private:
    using List = std::vector<std::function<void()>>;
    // Never changed while an Invoke holds it: a listener may add or remove listeners, and the call
    // under way still runs the ones it started with.
    std::shared_ptr<List> listeners_;
};

// Clicked when the pointer goes down and up over it (or over a child without a button of its own).
class Button final : public Behaviour {
public:
    bool interactable = true;
    Signal onClick;

    // Its own flag and every CanvasGroup above it allow interaction, and it is active and enabled.
    bool IsInteractable() const;
};

} // namespace engine

#pragma once
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace engine {

// A one-line text field. A click on it (while interactable) starts editing: it becomes the event
// system's selection, text typing is switched on, and what is typed is added to text (up to
// characterLimit characters, 0: no limit); Backspace takes the last character back. Return, a
// press anywhere else, or DeactivateInputField ends editing (onEndEdit). textComponent shows
// text, with a blinking caret while editing; placeholder is shown while text is empty.
class InputField final : public PointerHandler {
public:
    std::string text;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    // The caret takes the text's colour unless customCaretColor.
    bool customCaretColor = false;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretWidth = 2;         // canvas pixels
    float caretBlinkRate = 0.85f; // blinks per second; 0: always shown
    SignalOf<std::string> onValueChanged;
    SignalOf<std::string> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    unsigned handledPointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Changed();
    // Puts text, the caret and the placeholder on the graphics.
    void Show();

    bool focused_ = false;
    double caretSince_ = 0;
};

} // namespace engine

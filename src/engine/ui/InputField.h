#pragma once
#include "engine/Object.h"
#include "engine/UiComponents.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

// A one-line text field. A click on it (while interactable) starts editing with the caret after
// the last character: it becomes the event system's selection, text typing is switched on (which
// keeps every key from shortcuts), and what is typed goes in at the caret (up to characterLimit
// characters, 0: no limit). Left, Right, Home and End move the caret; Backspace and Delete take
// the character before or after it; Ctrl+A selects all, and typing or deleting then replaces the
// selection. Return, a press anywhere else, or DeactivateInputField ends editing (onEndEdit).
// textComponent shows text clipped to its rectangle with a blinking caret while editing, cut with
// an ellipsis otherwise; placeholder is shown while text is empty.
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
    // Bytes of text before the caret, and the selection [selectionBegin, selectionEnd).
    std::size_t caretPosition() const { return caret_; }
    std::size_t selectionBegin() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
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
    // Applies this frame's keys and typing; true when text changed.
    bool Edit();
    // Removes the selection; true when there was one.
    bool EraseSelection();
    // Puts text, the caret and the placeholder on the graphics.
    void Show();

    bool focused_ = false;
    std::size_t caret_ = 0, anchor_ = 0; // bytes; anchor_ != caret_ while a selection is held
    double caretSince_ = 0;
};

} // namespace engine

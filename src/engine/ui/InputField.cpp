#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UiEvents.h"

#include <SDL_keycode.h>

#include <cmath>

namespace engine {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

} // namespace

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable && GroupState::Of(gameObject()).interactable) ActivateInputField();
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled()) return;
    focused_ = true;
    caretSince_ = Time::realtimeSinceStartup();
    Input::SetTextInputWanted(true);
    if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputWanted(false);
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
        events->SetSelected(nullptr);
    Show();
    onEndEdit.InvokeLabelled([this] { return "onEndEdit of '" + gameObject().name() + "'"; }, text);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Changed() {
    caretSince_ = Time::realtimeSinceStartup();
    onValueChanged.InvokeLabelled([this] { return "onValueChanged of '" + gameObject().name() + "'"; }, text);
}

void InputField::Update() {
    if (!focused_) return;
    bool changed = false;
    const std::string_view typed = Input::inputString();
    std::size_t count = CharacterCount(text);
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = 1;
        while (i + n < typed.size() && IsContinuation(typed[i + n]))
            ++n;
        const auto lead = static_cast<unsigned char>(typed[i]);
        const bool control = lead < 0x20 || lead == 0x7F; // one line: no breaks, tabs or escapes
        if (!control && (characterLimit <= 0 || count < static_cast<std::size_t>(characterLimit))) {
            text.append(typed.substr(i, n));
            ++count;
            changed = true;
        }
        i += n;
    }
    if (Input::GetKeyDown(SDLK_BACKSPACE) && !text.empty()) {
        while (!text.empty() && IsContinuation(text.back()))
            text.pop_back();
        if (!text.empty()) text.pop_back();
        changed = true;
    }
    if (changed) Changed();
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        if (shown->text != text) shown->text = text;
        bool caretOn = focused_;
        if (caretOn && caretBlinkRate > 0) {
            const double period = 1.0 / caretBlinkRate;
            caretOn = std::fmod(Time::realtimeSinceStartup() - caretSince_, period) < period / 2;
        }
        shown->caret = {caretOn, customCaretColor ? caretColor : shown->color, caretWidth};
    }
    if (Graphic* hint = placeholder.Get(); hint && hint->enabled() != text.empty())
        hint->SetEnabled(text.empty());
}

} // namespace engine

/*
 * Edits a UTF-8 string in place and mirrors it onto the text and placeholder graphics.
 * ActivateInputField takes the focus; from then on Update applies the frame's typing and keys
 * through Edit, reports a change and lets Return end the edit, and LateUpdate shows the result.
 * caret_ and anchor_ are byte offsets that must stay on character boundaries, so the helpers step
 * over whole characters. Deselection, disabling and Return all end in DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UiEvents.h"

#include <SDL_keycode.h>

#include <cmath>

namespace engine {
namespace {

// In UTF-8 the bytes after a character's first have the top bits 10.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

// In a text of one two-byte character, 0 leads to 2. At or past the end it stays at the end.
std::size_t NextCharacter(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(s[i]))
        ++i;
    return i;
}

std::size_t PreviousCharacter(std::string_view s, std::size_t i) {
    i = std::min(i, s.size());
    // The condition does the stepping: from 3 in a one-byte character followed by a two-byte one,
    // it passes 2 and stops at 1.
    while (i > 0 && IsContinuation(s[--i])) {
    }
    return i;
}

// The nearest character boundary at or before i.
std::size_t Boundary(std::string_view s, std::size_t i) {
    i = std::min(i, s.size());
    while (i > 0 && i < s.size() && IsContinuation(s[i]))
        --i;
    return i;
}

} // namespace

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable && GroupState::Of(gameObject()).interactable) ActivateInputField();
}

void InputField::ActivateInputField() {
    // A click while already editing stops here and leaves the caret and selection as they are.
    if (focused_ || !isActiveAndEnabled()) return;
    focused_ = true;
    caret_ = anchor_ = text.size();
    caretSince_ = Time::realtimeSinceStartup();
    Input::SetTextInputWanted(true);
    if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The focus is dropped before the selection is cleared, so if that leads to OnDeselect the
    // nested call returns at once and onEndEdit runs once.
    focused_ = false;
    Input::SetTextInputWanted(false);
    // Another object may have become the selection by now, and it must keep it.
    if (EventSystem* events = EventSystem::current(); events && events->selected() == this)
        events->SetSelected(nullptr);
    Show();
    // Listeners run last, so one that activates the field again is not undone by the steps above.
    onEndEdit.InvokeLabelled([this] { return "onEndEdit of '" + gameObject().name() + "'"; }, text);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Changed() {
    // Restarting the blink shows the caret at once after an edit.
    caretSince_ = Time::realtimeSinceStartup();
    onValueChanged.InvokeLabelled([this] { return "onValueChanged of '" + gameObject().name() + "'"; }, text);
}

void InputField::Update() {
    if (!focused_) return;
    // The text may have been set from outside since the last frame.
    caret_ = Boundary(text, caret_);
    anchor_ = Boundary(text, anchor_);
    // Typing is applied before Return is looked at, so characters from the same frame are in the
    // text onEndEdit receives.
    if (Edit()) Changed();
    if (Input::GetFieldKeyDown(SDLK_RETURN) || Input::GetFieldKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

bool InputField::EraseSelection() {
    if (anchor_ == caret_) return false;
    const std::size_t from = selectionBegin();
    text.erase(from, selectionEnd() - from);
    caret_ = anchor_ = from;
    return true;
}

bool InputField::Edit() {
    bool changed = false;
    // Each plain caret move also drops the selection and restarts the blink.
    const auto moved = [&](std::size_t to) {
        caret_ = anchor_ = to;
        caretSince_ = Time::realtimeSinceStartup();
    };
    if (Input::controlHeld() && Input::GetFieldKeyDown(SDLK_a)) {
        anchor_ = 0;
        caret_ = text.size();
    }
    const std::string_view typed = Input::inputString();
    for (std::size_t i = 0; i < typed.size();) {
        // n grows to the whole character, so the limit check and the insertion never split one.
        std::size_t n = 1;
        while (i + n < typed.size() && IsContinuation(typed[i + n]))
            ++n;
        const auto lead = static_cast<unsigned char>(typed[i]);
        const bool control = lead < 0x20 || lead == 0x7F; // one line: no breaks, tabs or escapes
        if (!control) {
            // Counts what would remain once the selection is replaced: with a limit of 5, a full
            // text with 2 characters selected keeps 3, so typing still goes in. A refused
            // character leaves the selection alone.
            const std::size_t kept =
                CharacterCount(text) - CharacterCount(std::string_view(text).substr(
                                           selectionBegin(), selectionEnd() - selectionBegin()));
            if (characterLimit <= 0 || kept < static_cast<std::size_t>(characterLimit)) {
                // EraseSelection stands first because || would skip it once changed is true.
                changed = EraseSelection() || changed;
                text.insert(caret_, typed.substr(i, n));
                moved(caret_ + n);
                changed = true;
            }
        }
        i += n;
    }
    if (Input::GetFieldKeyDown(SDLK_BACKSPACE)) {
        if (EraseSelection()) {
            changed = true;
        } else if (caret_ > 0) {
            const std::size_t from = PreviousCharacter(text, caret_);
            text.erase(from, caret_ - from);
            moved(from);
            changed = true;
        }
    }
    if (Input::GetFieldKeyDown(SDLK_DELETE)) {
        if (EraseSelection()) {
            changed = true;
        } else if (caret_ < text.size()) {
            text.erase(caret_, NextCharacter(text, caret_) - caret_);
            // The caret stays where it is; the call only restarts the blink.
            moved(caret_);
            changed = true;
        }
    }
    // A held selection collapses to its edge on the side of the arrow.
    if (Input::GetFieldKeyDown(SDLK_LEFT))
        moved(anchor_ != caret_ ? selectionBegin() : PreviousCharacter(text, caret_));
    if (Input::GetFieldKeyDown(SDLK_RIGHT))
        moved(anchor_ != caret_ ? selectionEnd() : NextCharacter(text, caret_));
    if (Input::GetFieldKeyDown(SDLK_HOME)) moved(0);
    if (Input::GetFieldKeyDown(SDLK_END)) moved(text.size());
    return changed;
}

// Runs each frame, focused or not, so text set by other code appears and the caret blinks.
void InputField::LateUpdate() {
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        if (shown->text != text) shown->text = text;
        bool caretOn = focused_;
        if (caretOn && caretBlinkRate > 0) {
            // At 0.85 blinks per second a period lasts about 1.18 seconds, with the caret on for
            // the first half. A rate of 0 never reaches this division.
            const double period = 1.0 / caretBlinkRate;
            caretOn = std::fmod(Time::realtimeSinceStartup() - caretSince_, period) < period / 2;
        }
        Text::Caret& caret = shown->caret;
        caret.editing = focused_;
        caret.visible = caretOn;
        caret.color = customCaretColor ? caretColor : shown->color;
        caret.width = caretWidth;
        // text is public and may have been shortened since Update last corrected the offsets, so
        // they are limited again here.
        caret.index = std::min(caret_, text.size());
        caret.selectionBegin = focused_ ? std::min(selectionBegin(), text.size()) : 0;
        caret.selectionEnd = focused_ ? std::min(selectionEnd(), text.size()) : 0;
    }
    if (Graphic* hint = placeholder.Get(); hint && hint->enabled() != text.empty())
        hint->SetEnabled(text.empty());
}

} // namespace engine

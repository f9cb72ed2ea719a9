/*
 * Points the player at one button by laying a look-alike highlight over it and relaying taps to
 * it. Awake caches the parts of the mask object, and ActiveTutorialButton then dresses, places and
 * animates them for a given button. A tap runs from the highlight's click to the button's own
 * click event, whose added listener closes the step. Callbacks that run later hold handles and
 * check them, since the objects may be gone by then.
 */
#include "common/ui/Tutorial.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CutoutMask.h"

namespace Ravi {

void Tutorial::Awake() {
    if (!mask) {
        engine::Log::Error("Tutorial '" + gameObject().name() +
                           "': no mask object; nothing can be highlighted");
        return;
    }
    _button = mask->GetComponent<engine::Button>();
    _image = mask->GetComponent<engine::Image>();
    _unmask = mask->GetComponent<engine::CutoutMask>();
    if (!_button || !_image || !_unmask)
        engine::Log::Error("Tutorial '" + gameObject().name() + "': the mask object '" + mask->name() +
                           "' lacks its Button, Image or CutoutMask");
}

void Tutorial::ActiveTutorialButton(engine::Button& button, std::function<void()> completeFunction) {
    if (tutorialPanel) tutorialPanel->SetActive(true);

    const engine::Handle<engine::Button> target(&button);
    // Earlier listeners are cleared first, so a highlight reused for a second button does not also
    // click the first one.
    if (_button) {
        // The highlight's click is the button's own: whatever listens to the button hears it.
        _button->onClick.RemoveAllListeners();
        _button->onClick.AddListener([target] {
            if (engine::Button* b = target.Get())
                b->onClick.InvokeLabelled([b] { return "onClick of '" + b->gameObject().name() + "'"; });
        });
    }
    // Attached to the button rather than to the highlight, so a click that reaches the button
    // directly ends the step too.
    button.onClick.AddListener([panel = engine::Handle<engine::GameObject>(tutorialPanel),
                                hand = engine::Handle<engine::GameObject>(handle),
                                complete = std::move(completeFunction)] {
        if (engine::GameObject* p = panel.Get()) p->SetActive(false);
        if (engine::GameObject* h = hand.Get()) h->SetActive(false);
        if (complete) complete();
    });

    // Copies sprite, shape and corner radius so that the highlight has the button's outline;
    // without an Image on the button it keeps its previous look.
    if (_image) {
        if (const engine::Image* look = button.gameObject().GetComponent<engine::Image>()) {
            _image->image = look->image;
            _image->shape = look->shape;
            _image->cornerRadius = look->cornerRadius;
        } else {
            engine::Log::Warning("Tutorial: the button '" + button.gameObject().name() +
                                 "' has no Image for the highlight to take");
        }
    }
    if (_unmask) {
        if (const engine::RectTransform* rect = button.gameObject().rectTransform()) _unmask->FitTo(*rect);
    }
    // Without a mask there is nothing to shrink, and the hand is not shown; the panel and the
    // completion listener are already in place.
    if (!mask) return;
    mask->transform().SetLocalScale({10, 10, 10});
    engine::Tweens::Scale(mask->transform(), 1.f, 0.2f)
        .SetEase(engine::Ease::EaseInQuad)
        .OnComplete([target, hand = engine::Handle<engine::GameObject>(handle)] {
            engine::GameObject* h = hand.Get();
            const engine::Button* b = target.Get();
            // Both are checked after the 0.2 s shrink, as either object may have been destroyed
            // meanwhile.
            if (!h || !b) return;
            h->SetActive(true);
            h->transform().SetPosition(b->transform().position());
        });
}

} // namespace Ravi

#pragma once
#include "engine/Component.h"

#include <functional>

namespace engine {
class Button;
class CutoutMask;
class GameObject;
class Image;
} // namespace engine

namespace Ravi {

// Singles one button out: a dark overlay with a hole over the button, which closes in on it,
// and a pointing hand on it; a tap on the highlight does what the button does and ends the
// tutorial step.
class Tutorial final : public engine::Behaviour {
public:
    engine::GameObject* tutorialPanel = nullptr; // the overlay
    engine::GameObject* mask = nullptr;          // the highlight: a Button, an Image and a CutoutMask
    engine::GameObject* handle = nullptr;        // the pointing hand

    // Takes the highlight's button, image and cut-out from mask.
    void Awake() override;

    // Shows the overlay with its hole fitted to button. A tap on the highlight runs button's
    // click listeners, to which this adds one that hides the overlay and the hand and then calls
    // completeFunction (each call adds another). The highlight shrinks from 10 times its size in
    // 0.2 s; then the hand shows at the button.
    void ActiveTutorialButton(engine::Button& button, std::function<void()> completeFunction);

private:
    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
    engine::CutoutMask* _unmask = nullptr;
};

} // namespace Ravi

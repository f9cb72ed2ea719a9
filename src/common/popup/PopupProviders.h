#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"

// The scene-file providers of popups. A popup template's root carries a PopupProvider (that is
// what makes it a popup) and usually a PopupAnimationProvider and a PopupHideDelayProvider:
//   {"type": "PopupProvider"},
//   {"type": "PopupAnimationProvider", "canvasGroup": {"ref": "root"}, "animator": {"ref": "root"},
//    "showTrigger": "Show", "hideTrigger": "Hide"},
//   {"type": "PopupHideDelayProvider", "delay": 0.2}
// with a CanvasGroup and an Animator (a controller such as anim/controllers/popup.json) among the
// components of the referenced objects. Any object with a PopupBlockerProvider holds the queue
// while it is active.
namespace Ravi::Ecs {

class PopupProvider final : public Provider<PopupComponent> {
public:
    using Provider::Provider;
};

class PopupAnimationProvider final : public Provider<PopupAnimationComponent> {
public:
    using Provider::Provider;
};

class PopupHideDelayProvider final : public Provider<PopupHideDelayComponent> {
public:
    using Provider::Provider;
};

class PopupBlockerProvider final : public Provider<PopupBlockerComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the popup providers.
void RegisterPopupTypes();

} // namespace Ravi::Ecs

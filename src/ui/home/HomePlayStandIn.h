#pragma once
#include "engine/Component.h"

namespace ui {

// Stand-in for the home screen's play button until the home screen itself is built: a click on
// the Button of the same object loads the game scene and stops the home world's updates, as a
// scene change does. Lives and the popup rules of the real play button do not apply yet.
class HomePlayStandIn final : public engine::Behaviour {
public:
    void Start() override;

private:
    bool leaving_ = false;
};

// Registers the stand-in for scene files.
void RegisterHomeStandInTypes();

} // namespace ui

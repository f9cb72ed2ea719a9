#pragma once
#include "frame/installers/SceneInstaller.h"

namespace frame {

// The debug gallery of the interface kit and the popup queue: one group with the pointer input,
// the popup queue's systems, the banner queue, the fail-offer carousel and timed removal, so its
// buttons can open popups of every request kind, show a banner and open a fail popup with offers.
class GalleryInstaller : public SceneInstaller {
public:
    // Its designer assets are fixed: the shipped settings and templates.
    template <class Self, class V> static void Fields(Self&, V&&) {}

protected:
    void InjectInit() override;
    void SystemsInit() override;
};

} // namespace frame

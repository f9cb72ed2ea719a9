#pragma once
#include "frame/installers/SceneInstaller.h"

namespace frame {

// The debug gallery of the interface kit and the popup queue: one group with the popup queue's
// systems and timed removal, so its buttons can open popups of every request kind.
class GalleryInstaller : public SceneInstaller {
public:
    // The gallery reads no designer assets.
    template <class Self, class V> static void Fields(Self&, V&&) {}

protected:
    void InjectInit() override;
    void SystemsInit() override;
};

} // namespace frame

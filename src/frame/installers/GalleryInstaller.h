#pragma once
#include "frame/installers/SceneInstaller.h"

#include <string>

namespace frame {

// The debug gallery of the interface kit and the popup queue: one group with the pointer input,
// the popup queue's systems, the tooltips and chest widgets, the banner queue, the fail-offer
// carousel and timed removal, so its buttons can open popups of every request kind, show a banner
// and open a fail popup with offers, and its chest shows its rewards in a tooltip.
class GalleryInstaller : public SceneInstaller {
public:
    // Designer assets: paths under assets/, as the scene file sets them.
    std::string setting;
    std::string prefabHolder;
    std::string rewardHolder;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("setting", s.setting);
        v("prefabHolder", s.prefabHolder);
        v("rewardHolder", s.rewardHolder);
    }

protected:
    void InjectInit() override;
    void SystemsInit() override;
};

} // namespace frame

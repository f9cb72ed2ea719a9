#pragma once
#include "frame/installers/SceneInstaller.h"

namespace frame {

// The demo leaderboard scene (debug builds): one group with the ranked list's eased scrolling,
// the only system the list needs; nothing of the game runs there.
class DemoInstaller : public SceneInstaller {
public:
    template <class Self, class V> static void Fields(Self&, V&&) {}

protected:
    void InjectInit() override {}
    void SystemsInit() override;
};

} // namespace frame

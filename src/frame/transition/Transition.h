#pragma once
#include "engine/Component.h"

#include <string>

namespace engine {
class AsyncOperation;
}

namespace frame {

// The start scene's only behaviour: on its first frame it opens the home scene (build index of
// the start scene + 1) or the game scene (+ 2) in place of the start scene, and, with the
// loading bar on, reports a launch through a link.
class Transition : public engine::Behaviour {
public:
    bool isLoading = false; // show a loading bar while the next scene loads

    void Start() override;

    // 1 (home) when the remote "home_enabled" is on and the level has reached
    // "first_home_open_level", else 2 (game).
    static int NextSceneOffset(int level);
    // The event name is the text between the first and the second "?" of the address; an
    // address without "?" reports nothing.
    static void OnDeepLinkActivated(const std::string& url, int level);

private:
    // A plain bar under the scene's canvas, filled to the load's progress; it goes with the
    // start scene.
    void ShowLoadingBar(const engine::AsyncOperation& load);
};

} // namespace frame

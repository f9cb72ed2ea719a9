#pragma once
#include "engine/Component.h"

#include <memory>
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
    bool isLoading = false;      // show a loading bar while the next scene loads
    std::string loadingUIPrefab; // the bar's object template (a LoadingUI)

    void Start() override;

    // 1 (home) when the remote "home_enabled" is on and the level has reached
    // "first_home_open_level", else 2 (game).
    static int NextSceneOffset(int level);
    // The event name is the text between the first and the second "?" of the address; an
    // address without "?" reports nothing.
    static void OnDeepLinkActivated(const std::string& url, int level);

private:
    void ShowLoadingBar(std::shared_ptr<engine::AsyncOperation> load) const;
};

} // namespace frame

/*
 * Leaves the start scene. Start reads the saved level, turns it into a build index offset and
 * begins loading the next scene. With the loading flag on, it also builds a bar under the scene's
 * canvas and sends the launch link's event name to analytics.
 */
#include "frame/transition/Transition.h"

#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/analytics/Walrus.h"

namespace frame {

// With home enabled from level 10, level 9 gives 2 and level 10 gives 1. With home disabled the
// level does not matter.
int Transition::NextSceneOffset(int level) {
    return Ravi::RemoteManager::HomeEnabled() && level >= Ravi::RemoteManager::FirstHomeOpenLevel() ? 1 : 2;
}

void Transition::Start() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) {
        engine::Log::Error("Transition: no active scene to start from");
        return;
    }
    // Read through a static call, as the start scene has no installer to provide a data manager.
    const int level = Ravi::DataManager::GetLevelFromJsonImmediate();
    auto load = engine::SceneManager::LoadSceneAsync(active->buildIndex() + NextSceneOffset(level));
    // The flag covers more than the bar: when it is off, a launch link is not reported either.
    if (!isLoading) return;
    ShowLoadingBar(*load);
    const std::string& url = common::LaunchOptions::Current().launchUrl;
    if (!url.empty()) OnDeepLinkActivated(url, level);
}

void Transition::OnDeepLinkActivated(const std::string& url, int level) {
    const auto first = url.find('?');
    if (first == std::string::npos) return;
    const auto second = url.find('?', first + 1);
    const std::string name =
        url.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    engine::Log::Info("DeepLink EventName: " + name);
    Walrus::Event("open_with_event", level, WalrusSDK::Params::New().Set("event_name", name));
}

// The bar is built in code as two rectangles of the same size: a dark track and, as its child, a
// white image of the filled type. Neither is a raycast target, so they take no pointer input.
// Without a canvas only the bar is lost, since the load has already begun.
void Transition::ShowLoadingBar(const engine::AsyncOperation& load) {
    engine::GameObject* canvas = gameObject().scene() ? gameObject().scene()->Find("Canvas") : nullptr;
    if (!canvas) {
        engine::Log::Warning("Transition: the start scene has no Canvas; no loading bar");
        return;
    }
    auto* track = engine::GameObject::Create("LoadingUI", &canvas->transform(), engine::TransformKind::Rect);
    track->rectTransform()->anchoredPosition = {0, -300};
    track->rectTransform()->sizeDelta = {400, 24};
    auto& back = track->AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.35f};
    back.raycastTarget = false;
    auto* fill = engine::GameObject::Create("Loading", &track->transform(), engine::TransformKind::Rect);
    fill->rectTransform()->sizeDelta = {400, 24};
    auto& bar = fill->AddComponent<engine::Image>();
    bar.color = {1, 1, 1, 1};
    bar.raycastTarget = false;
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = load.progress();
}

} // namespace frame

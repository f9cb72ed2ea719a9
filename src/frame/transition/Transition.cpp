#include "frame/transition/Transition.h"

#include "common/data/DataManager.h"
#include "common/launch/LaunchOptions.h"
#include "common/remote/RemoteManager.h"
#include "common/ui/LoadingUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "services/analytics/Walrus.h"

namespace frame {

int Transition::NextSceneOffset(int level) {
    return Ravi::RemoteManager::HomeEnabled() && level >= Ravi::RemoteManager::FirstHomeOpenLevel() ? 1 : 2;
}

void Transition::Start() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) {
        engine::Log::Error("Transition: no active scene to start from");
        return;
    }
    const int level = Ravi::DataManager::GetLevelFromJsonImmediate();
    auto load = engine::SceneManager::LoadSceneAsync(active->buildIndex() + NextSceneOffset(level));
    if (!isLoading) return;
    ShowLoadingBar(std::move(load));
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

void Transition::ShowLoadingBar(std::shared_ptr<engine::AsyncOperation> load) const {
    const auto prefab = loadingUIPrefab.empty() ? nullptr : engine::Template::Load(loadingUIPrefab);
    if (!prefab) {
        engine::Log::Warning("Transition: no loading bar template (loadingUIPrefab); the load shows no bar");
        return;
    }
    common::LoadingUI::Show(*prefab, std::move(load));
}

} // namespace frame

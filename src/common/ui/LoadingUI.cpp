/*
 * Shows a loading bar that follows an asynchronous operation and destroys itself once the load is
 * done and an extra delay has passed. Show builds it and passes the operation to Init; Update does
 * the rest.
 */
#include "common/ui/LoadingUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UiComponents.h"

namespace common {

LoadingUI* LoadingUI::Show(const engine::Template& prefab,
                           std::shared_ptr<const engine::AsyncOperation> load) {
    engine::GameObject* bar = prefab.Instantiate();
    if (!bar) return nullptr;
    auto* ui = bar->GetComponent<LoadingUI>();
    if (!ui) {
        engine::Log::Error(prefab.source() + ": the loading bar template has no LoadingUI on its root");
        engine::GameObject::Destroy(bar);
        return nullptr;
    }
    ui->Init(std::move(load));
    return ui;
}

void LoadingUI::Init(std::shared_ptr<const engine::AsyncOperation> asyncOperation) {
    _asyncOperation = std::move(asyncOperation);
    if (loading) loading->fillAmount = 0;
    _timer = Ravi::Timer(extraTime);
    // The bar has to outlive a scene change while it waits for the load.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void LoadingUI::Update() {
    if (!_asyncOperation) {
        if (!warned_)
            engine::Log::Warning("LoadingUI '" + gameObject().name() +
                                 "': Init was not called; the bar stays as it is");
        warned_ = true;
        return;
    }
    // The timer advances only once the load is done, because && skips it until then.
    if (_asyncOperation->isDone() && _timer.Update(engine::Time::deltaTime()))
        engine::GameObject::Destroy(&gameObject());
    // Progress and the timer's curve fill half each: progress 0.8 with the curve at 0 gives 0.4.
    if (loading)
        loading->fillAmount =
            _asyncOperation->progress() * 0.5f + curve.Evaluate(_timer.NormalizedTime()) * 0.5f;
}

} // namespace common

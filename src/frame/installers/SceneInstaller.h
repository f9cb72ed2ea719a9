#pragma once
#include "ecs/ravi/BaseInstaller.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "frame/installers/SceneAssets.h"

class Setting;

namespace frame {

// What the home and game installers share: the scene's designer assets, saving the session
// time when the application loses focus, and the teardown.
class SceneInstaller : public Ravi::Ecs::BaseInstaller {
public:
    // Losing focus stores the session time through the world's data manager (and saves).
    void OnApplicationFocus(bool hasFocus) override;

protected:
    SceneAssets& assets() { return assets_; }
    // One log line naming the scene and the keys of the groups just built.
    void LogGroupsBuilt(const char* who) const;
    // Setting::SetCurrentSetting for the scene's setting, which the teardown takes back.
    Setting* RegisterCurrentSetting(Setting& setting);

    // Update flag off, running engine tweens killed without completing, world disposed.
    void InstallerDisable() override;
    bool WiringFaultsFail() const override { return Ravi::Ecs::kTestBuild; }
    // Stops every running engine tween without completing it.
    virtual void KillAllEngineTweens() { engine::Tweens::KillAll(); }

private:
    SceneAssets assets_;
    Setting* currentSetting_ = nullptr;
};

// The world of the running scene whose root carries an installer of type I, or null while none runs.
template <class I> ecs::World* FindInstallerWorld() {
    for (std::size_t s = 0; s < engine::SceneManager::sceneCount(); ++s) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (auto* installer = scene->root(i)->template GetComponent<I>())
                if (ecs::World* world = installer->World(); world && !world->disposed()) return world;
    }
    return nullptr;
}

} // namespace frame

#pragma once
#include "ecs/ravi/BaseInstaller.h"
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
    // Stops every running engine tween without completing it.
    virtual void KillAllEngineTweens() { engine::Tweens::KillAll(); }

private:
    SceneAssets assets_;
    Setting* currentSetting_ = nullptr;
};

} // namespace frame

/*
 * Holds the shared life cycle of the scene installers: the session time on focus loss, the current
 * setting, and the teardown of the world.
 */
#include "frame/installers/SceneInstaller.h"

#include "common/data/DataManager.h"
#include "common/setting/Setting.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "services/session/SessionSave.h"

#include <string>

namespace frame {

// Focus can change while the installer has no world, and then there is no data manager to ask.
void SceneInstaller::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !World()) return;
    Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(*World()).Session().SetSessionTime();
}

void SceneInstaller::LogGroupsBuilt(const char* who) const {
    const engine::Scene* scene = gameObject().scene();
    std::string line = std::string(who) + ": scene '" + (scene ? scene->name() : std::string("?")) +
                       "' installed, " + std::to_string(World()->NewKeyedGroups().size()) + " system groups";
    engine::Log::Info(line);
}

// The pointer that SetCurrentSetting returns is kept, so InstallerDisable can tell whether the
// global setting is still this scene's.
Setting* SceneInstaller::RegisterCurrentSetting(Setting& setting) {
    currentSetting_ = Setting::SetCurrentSetting(&setting);
    return AddInjection(currentSetting_);
}

// Updates and tweens stop before the world is disposed, so neither runs on a world that is gone.
void SceneInstaller::InstallerDisable() {
    World()->SetUpdateEnabled(false);
    KillAllEngineTweens();
    World()->Dispose();
    // The asset goes with this scene; the next scene's installer sets its own.
    if (currentSetting_ && Setting::currentSetting == currentSetting_) Setting::SetCurrentSetting(nullptr);
}

} // namespace frame

#pragma once
#include "frame/installers/SceneInstaller.h"

#include <string>

namespace frame {

// The home scene's installer: registers the home scene's shared objects and builds its
// groups (keys 0, 1, 2). Puts the game mode back to Normal.
class HomeInstaller : public SceneInstaller {
public:
    // Designer assets: paths under assets/, as the scene file sets them.
    std::string levelDatabase;
    std::string prefabHolder;
    std::string setting;
    std::string iapProductData;
    std::string fakeAdsSo;
    std::string gameEventHolderSo;
    std::string priceList;
    std::string rewardHolder;
    std::string chestHolder;
    std::string nicknameDatabaseSo;
    std::string avatarDatabaseSo;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("levelDatabase", s.levelDatabase);
        v("prefabHolder", s.prefabHolder);
        v("setting", s.setting);
        v("iapProductData", s.iapProductData);
        v("fakeAdsSo", s.fakeAdsSo);
        v("gameEventHolderSo", s.gameEventHolderSo);
        v("priceList", s.priceList);
        v("rewardHolder", s.rewardHolder);
        v("chestHolder", s.chestHolder);
        v("nicknameDatabaseSo", s.nicknameDatabaseSo);
        v("avatarDatabaseSo", s.avatarDatabaseSo);
    }

protected:
    void InjectInit() override;
    void SystemsInit() override;
};

// The running home scene's world, or null while none runs.
ecs::World* FindHomeWorld();

} // namespace frame

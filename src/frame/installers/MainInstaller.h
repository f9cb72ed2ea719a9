#pragma once
#include "frame/groups/SceneGroups.h"
#include "frame/installers/SceneInstaller.h"

#include <string>

namespace frame {

// The game scene's installer: registers the game scene's shared objects (the remote level lists
// applied to the level database first) and builds the groups of the current game mode.
class MainInstaller : public SceneInstaller {
public:
    // Designer assets: paths under assets/, as the scene file sets them.
    std::string levelDatabase;
    std::string prefabHolder;
    std::string setting;
    std::string screwShapeData;
    std::string colorSetting;
    std::string priceList;
    std::string powerUpPurchaseData;
    std::string powerUpDataList;
    std::string iapProductData;
    std::string fakeAdsSo;
    std::string gameFeatures;
    std::string gameEventHolderSo;
    std::string rewardHolder;
    std::string chestHolder;
    std::string audioHolder;
    std::string difficultySetting;
    std::string nicknameDatabaseSo;
    std::string avatarDatabaseSo;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("levelDatabase", s.levelDatabase);
        v("prefabHolder", s.prefabHolder);
        v("setting", s.setting);
        v("screwShapeData", s.screwShapeData);
        v("colorSetting", s.colorSetting);
        v("priceList", s.priceList);
        v("powerUpPurchaseData", s.powerUpPurchaseData);
        v("powerUpDataList", s.powerUpDataList);
        v("iapProductData", s.iapProductData);
        v("fakeAdsSo", s.fakeAdsSo);
        v("gameFeatures", s.gameFeatures);
        v("gameEventHolderSo", s.gameEventHolderSo);
        v("rewardHolder", s.rewardHolder);
        v("chestHolder", s.chestHolder);
        v("audioHolder", s.audioHolder);
        v("difficultySetting", s.difficultySetting);
        v("nicknameDatabaseSo", s.nicknameDatabaseSo);
        v("avatarDatabaseSo", s.avatarDatabaseSo);
    }

protected:
    void InjectInit() override;
    // Normal: keys 0, 1, 2, 3; OneShot: keys 0, 1, 3. Any other mode value is logged and the
    // scene runs without groups.
    void SystemsInit() override;
};

// The running game scene's world, null while no game scene runs.
ecs::World* FindGameWorld();

} // namespace frame

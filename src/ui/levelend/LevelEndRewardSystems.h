#pragma once
#include "common/data/DataManager.h"
#include "common/prices/PriceList.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "services/ads/AdsWrapper.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"

#include <array>
#include <memory>
#include <string_view>

// The coins of a won level, plain or multiplied by the needle after a rewarded video; the level
// then ends (at once when the home screen comes next, where the coins fly instead).
namespace ui {

// The dial's reading at a signed angle: the first sector in list order with to < angle <= from.
// A needle outside every sector multiplies by 1 and lights no label.
struct NeedleReading {
    float multiplier = 1;
    int index = -1;
    bool inSector = false;
};
NeedleReading ReadNeedle(const RewardNeedleComponent& needle, float signedAngle);
// The coins of a multiplied reward: the single-precision product, rounded up.
int MultipliedCoins(float multiplier, int reward);
// The single-precision product as the panel shows it, written into buffer: the shortest plain
// decimal that reads back the same (112.5, 55).
using RewardTextBuffer = std::array<char, 64>;
std::string_view MultipliedRewardText(float multiplier, int reward, RewardTextBuffer& buffer);

// Swings every needle that no video has stopped, and reads the dial under it.
class NeedleOscilateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<services::AdsWrapper> adsWrapper{this};
    Ravi::Ecs::Query<RewardNeedleComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> needles{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    void Dispose() override {}

private:
    bool warned_ = false; // a needle outside every sector was logged
};

// Helpers both reward paths share: the grant, and the end of the level that follows it.
class LevelEndRewardBase : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<services::AdsWrapper> adsWrapper{this};
    Ravi::Ecs::Query<SuccessMenuComponent> successMenus{this};
    Ravi::Ecs::Query<LevelRewardGrantedComponent> granted{this};
    Ravi::Ecs::Query<RewardMultiplyNumbersComponent> panels{this};

    void Dispose() override {}

protected:
    bool Rewarded() const;
    // Grants coins once per level: disables both buttons of every panel, marks the level
    // rewarded, and ends it, the coins flying from the button's place (or on the home screen).
    void Grant(int coins, bool fromRewardedButton);
    void SetButtons(bool interactable);
    int LevelReward() const;
};

// The plain reward, on LevelRewardEvent.
class LevelRewardSystem final : public LevelEndRewardBase {
public:
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The multiplied reward, on LevelRewardMultiplyEvent: a rewarded video first; a full view grants
// the reward times the needle's multiplier in place of the plain one, a skip gives the panel back.
class RewardMultiplySystem final : public LevelEndRewardBase {
public:
    Ravi::Ecs::Query<RewardNeedleComponent> needles{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Watched();
    void Skipped();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // a late answer finds nothing to do
};

// Keeps the multiplied amount and the lit label of every multiplier panel up to date.
class RewardMultiplyUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<services::AdsWrapper> adsWrapper{this};
    Ravi::Ecs::Query<RewardMultiplyNumbersComponent> panels{this};
    Ravi::Ecs::Query<RewardNeedleComponent> needles{this};
    void OnUpdate(float deltaTime) override;
    void Dispose() override {}
};

// In the home scene's first frame: the coins a won level left waiting fly from every spawn point.
class WaitingCoinRewardCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<common::PriceList> priceList{this};
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<services::AdsWrapper> adsWrapper{this};
    Ravi::Ecs::Query<RewardParticleCheckComponent> checks{this};
    Ravi::Ecs::Query<WaitingCoinParticleSpawnPointComponent, Ravi::Ecs::ViewRef<engine::RectTransform>>
        points{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    void Dispose() override {}
};

} // namespace ui

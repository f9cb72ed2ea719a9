#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <vector>

// The level-end coins: the needle that swings over the multiplier dial, the multiplier panel of
// the success screen, and the coins that wait to fly on the home screen.
namespace ui {

// The success screen's continue button: take the plain reward.
struct LevelRewardEvent : Ravi::Ecs::IEvent {};
// Its rewarded button: watch a video for the reward times the needle's multiplier.
struct LevelRewardMultiplyEvent : Ravi::Ecs::IEvent {};

// The needle and its reading; RewardNeedleProvider, on the needle's UI rectangle.
struct RewardNeedleComponent {
    // One sector of the dial: angles in signed degrees, from above to (not including) to.
    struct IntervalModule {
        float from = 0;
        float to = 0;
        float value = 1; // the multiplier
        int index = 0;   // the label it lights

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("from", s.from);
            v("to", s.to);
            v("value", s.value);
            v("index", s.index);
        }
    };
    std::vector<IntervalModule> intervalModules;
    float maxAngle = 0;
    float minAngle = 0;
    float time = 0;
    float rewardMultiplier = 1;
    int rewardIndex = -1; // -1: no label lit
};

// The multiplier panel; RewardMultiplyNumbersProvider.
struct RewardMultiplyNumbersComponent {
    std::vector<engine::Handle<engine::Transform>> multiplyNumbers; // one label per sector, by index
    engine::Handle<engine::Text> multipliedRewardText;
    engine::Handle<engine::Button> rewardedButton;
    engine::Handle<engine::Button> continueButtonButton;
};

struct RewardedCalledComponent {};                // the needle stands while a video runs
struct WaitingCoinParticleSpawnPointComponent {}; // where waiting coins start on the home screen
struct RewardParticleCheckComponent {};           // the home screen's one look for waiting coins
struct LevelRewardGrantedComponent {};            // the level's end reward was granted

class RewardNeedleProvider final : public Ravi::Ecs::Provider<RewardNeedleComponent> {
public:
    using Provider::Provider;
};
class RewardMultiplyNumbersProvider final : public Ravi::Ecs::Provider<RewardMultiplyNumbersComponent> {
public:
    using Provider::Provider;
};
class WaitingCoinParticleSpawnPoint final
    : public Ravi::Ecs::Provider<WaitingCoinParticleSpawnPointComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the level-end providers. RewardNeedleProvider reads "intervalModules" (a list
// of {from, to, value, index}), "minAngle" and "maxAngle"; RewardMultiplyNumbersProvider reads
// "multiplyNumbers" as {"ref": id} of the object whose children are the labels in index order.
void RegisterLevelEndRewardTypes();

} // namespace ui

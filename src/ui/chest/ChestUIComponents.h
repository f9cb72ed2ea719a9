#pragma once
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <vector>

// The small chest of the live events' progress views: they set its icon and its rewards, and a
// tap on it shows the rewards in a tooltip.
namespace ui {

struct ChestUIComponent {
    engine::Handle<engine::Transform> tooltipSpawnPoint;
    bool showTooltip = true;
    engine::Handle<engine::Image> chestIcon;

    // Shows the chest asset's icon; nothing changes without one.
    void SetIcon(const Reward::ChestSO* chestSo) const;
};

struct ChestRewardsComponent {
    std::vector<Reward::RewardData> rewards;
};
struct ChestClickComponent {};
// Request: show this chest's icon.
struct SetChestIconComponent {
    const Reward::ChestSO* chestSo = nullptr;
};

// On the widget; the Button on its object calls ClickHandler.
class ChestUIProvider final : public Ravi::Ecs::Provider<ChestUIComponent> {
public:
    using Provider::Provider;
    void SetRewards(std::vector<Reward::RewardData> rewards);
    void ClickHandler();
    void Start() override;
};

void RegisterChestUITypes();

} // namespace ui

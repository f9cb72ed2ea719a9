#pragma once
#include "common/json/JsonFields.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "ecs/framework/World.h"
#include "services/shop/PurchaseHandlerTypes.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <set>
#include <string>
#include <vector>

// A store offer as the designer writes it: its product and what one purchase grants. The City
// Offer and the Chose-One offer sell these.
namespace GameEvents::Offers {

struct EventIAPOfferSO {
    IAPProductID iapProductID = IAPProductID::city_offer1;
    std::vector<Ravi::PendingItem> rewardDataList;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("iapProductID", s.iapProductID);
        v("rewardDataList", s.rewardDataList);
    }
};

// The name under which an offer's purchase waits in the save until its reward popup is claimed.
inline std::string OfferPendingId(const char* prefix, const std::string& transactionID) {
    return std::string(prefix) + transactionID;
}

// Designer lines as reward lines; a kind without its asset is left out.
inline std::vector<Reward::RewardData> OfferLines(const std::vector<Ravi::PendingItem>& items,
                                                  const Reward::RewardHolder* rewards) {
    std::vector<Reward::RewardData> lines;
    for (const Ravi::PendingItem& item : items)
        if (const Reward::RewardSO* asset = rewards ? rewards->Get(item.type) : nullptr)
            lines.push_back({asset, item.amount});
    return lines;
}

// The reward popups of the purchases still pending under prefix (bought in the other scene, or
// before a kill), each shown once in the process; the claim grants them.
inline void ShowPendingOfferRewards(ecs::World& world, const Ravi::Data& data, const char* prefix,
                                    const Reward::RewardHolder* rewards) {
    static std::set<std::string> shown;
    const std::string start(prefix);
    for (const Ravi::PendingReward& reward : data.pendingRewards) {
        if (reward.id.rfind(start, 0) != 0 || !shown.insert(reward.id).second) continue;
        world.GetPool<ui::RewardPopupRequestComponent>().Set(world.CreateEntity(),
                                                             {OfferLines(reward.items, rewards), reward.id});
    }
}

} // namespace GameEvents::Offers

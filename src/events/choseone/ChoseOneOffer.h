#pragma once
#include "common/events/GameEventSO.h"
#include "events/cityoffer/CityOfferTypes.h"

#include <vector>

// The Chose-One offer: a one-time choice of reward bundles, or all of them together, unlocked
// once City Offer 0 or 1 is sold out and gone for good after its first purchase.
namespace GameEvents::Offers {

inline constexpr const char* kChoseOnePending = "choseone-";

class ChoseOneOfferEvent final : public Ravi::GameEventSO {
public:
    ChoseOneOfferEvent() { eventType = Ravi::GameEventType::ChoseOneOffer; }

    common::JsonTemplateRef choseOneOfferPopupProvider;
    std::vector<EventIAPOfferSO> choseOneOfferSOList;
    IAPProductID allIAPProductID = IAPProductID::choose_one4;
    common::JsonTemplateRef iconPrefabs;
    common::JsonTemplateRef choseOneRewardUIObject;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager&) const override { return false; }
    // Never once bought; otherwise once City Offer 0 or 1 is sold out.
    bool CanStarted(Ravi::DataManager& dataManager) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;

private:
    mutable Ravi::SavedGameEventData<Ravi::ChoseOneOfferData> data_;
};

bool ChoseOneCanStart(const Ravi::Data& data);
// Every option's rewards, one line per item kind, amounts added, kinds in first-seen order.
std::vector<Ravi::PendingItem> RewardSimplification(const std::vector<EventIAPOfferSO>& options);
// What a delivered product of the offer grants (an option's list, or all merged); empty for
// another product.
std::vector<Ravi::PendingItem> ChoseOneGrant(const std::vector<EventIAPOfferSO>& options, IAPProductID all,
                                             IAPProductID product);

void RegisterChoseOneOfferTypes();

} // namespace GameEvents::Offers

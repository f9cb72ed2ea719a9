/*
 * Decides when the Chose-One offer may start, reads and checks its configuration, and turns a
 * delivered purchase into a pending reward. Validate does more than check: when the configuration
 * passes, it registers a purchase handler for each product of the offer. A handler marks the
 * record as purchased and queues the reward under an id made from the transaction, and the
 * purchase system later finds the reward by that same id. The purchased mark outlives the clearing
 * of the record, which is what keeps the offer from starting again.
 */
#include "events/choseone/ChoseOneOffer.h"

#include "common/data/DataManager.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "events/choseone/ChoseOneOfferComponents.h"
#include "events/choseone/ChoseOneOfferProviders.h"
#include "events/choseone/ChoseOneOfferSave.h"
#include "events/framework/GameEventKit.h"
#include "services/shop/PurchaseHandlerTypes.h"

#include <algorithm>
#include <memory>

namespace Ravi {

ChoseOneOfferSave DataManager::ChoseOneOffer() {
    return ChoseOneOfferSave(*this);
}

void ChoseOneOfferSave::ChoseOneOfferDataClear() {
    ChoseOneOfferData fresh;
    fresh.isPurchased = owner_.GameData.choseOneOfferData.isPurchased;
    // A finished event asks for this clear at each home start, so a record that is already clean
    // is not saved again.
    if (owner_.GameData.choseOneOfferData == fresh) return;
    owner_.GameData.choseOneOfferData = fresh;
    owner_.Save();
}

void ChoseOneOfferSave::StartEvent() {
    GameEventKit::StartRecord(owner_.GameData.choseOneOfferData);
    owner_.Save();
}

} // namespace Ravi

namespace GameEvents::Offers {

namespace {

// A missing key leaves the field as it was, so allIAPProductID, for one, keeps its default of
// choose_one4.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// Accepts two closed ranges of product ids by their numeric values, so the enumerators between
// each pair of ends must all be products of this offer.
bool IsChoseOneProduct(IAPProductID id) {
    const int v = static_cast<int>(id);
    return (v >= static_cast<int>(IAPProductID::choose_one1) &&
            v <= static_cast<int>(IAPProductID::choose_one4)) ||
           (v >= static_cast<int>(IAPProductID::choose_one1a) &&
            v <= static_cast<int>(IAPProductID::choose_one4a));
}

} // namespace

bool ChoseOneCanStart(const Ravi::Data& data) {
    if (data.choseOneOfferData.isPurchased) return false;
    const auto& list = data.cityOfferData.purchasedList;
    // Only the first two City Offers count, each needing more than one purchase: {0, 2} unlocks
    // the offer, while {1, 1, 5} does not. A list shorter than two is read as far as it goes.
    for (std::size_t i = 0; i < 2 && i < list.size(); ++i)
        if (list[i] > 1) return true;
    return false;
}

std::vector<Ravi::PendingItem> RewardSimplification(const std::vector<EventIAPOfferSO>& options) {
    std::vector<Ravi::PendingItem> merged;
    for (const EventIAPOfferSO& option : options)
        for (const Ravi::PendingItem& item : option.rewardDataList) {
            // Items merge by type: 100 of one kind in the first option plus 50 of it and 2 of
            // another in the second give 150 and 2. The fields besides the amount come from the
            // first item seen.
            const auto it = std::find_if(merged.begin(), merged.end(),
                                         [&](const Ravi::PendingItem& m) { return m.type == item.type; });
            if (it == merged.end())
                merged.push_back(item);
            else
                it->amount += item.amount;
        }
    return merged;
}

std::vector<Ravi::PendingItem> ChoseOneGrant(const std::vector<EventIAPOfferSO>& options, IAPProductID all,
                                             IAPProductID product) {
    // The bundle of everything is checked before the options, and the first option with a matching
    // product wins.
    if (product == all) return RewardSimplification(options);
    for (const EventIAPOfferSO& option : options)
        if (option.iapProductID == product) return option.rewardDataList;
    return {};
}

const Ravi::IGameEventData& ChoseOneOfferEvent::GetEventData(Ravi::DataManager& dataManager) const {
    // The view is one mutable member shared by all calls, so it is bound again each time to the
    // record of the manager passed in.
    data_.Bind(&dataManager.GameData.choseOneOfferData);
    return data_;
}

void ChoseOneOfferEvent::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<ChoseOneOfferEventComponent>().Set(entity, {this});
}

bool ChoseOneOfferEvent::CanStarted(Ravi::DataManager& dataManager) const {
    return ChoseOneCanStart(dataManager.GameData);
}

void ChoseOneOfferEvent::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "choseOneOfferPopupProvider", choseOneOfferPopupProvider, path);
    ReadField(document, "choseOneOfferSOList", choseOneOfferSOList, path);
    ReadField(document, "allIAPProductID", allIAPProductID, path);
    ReadField(document, "iconPrefabs", iconPrefabs, path);
    ReadField(document, "choseOneRewardUIObject", choseOneRewardUIObject, path);
}

void ChoseOneOfferEvent::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("choseOneOfferSOList", choseOneOfferSOList.size());
    // The product for everything must be one of the offer's own, and the loop below keeps it
    // distinct from each option's product, because ChoseOneGrant tells them apart by id alone.
    if (!IsChoseOneProduct(allIAPProductID))
        validation.Refuse("allIAPProductID", "is not a Chose-One product");
    for (std::size_t i = 0; i < choseOneOfferSOList.size(); ++i) {
        const EventIAPOfferSO& option = choseOneOfferSOList[i];
        const std::string field = "choseOneOfferSOList[" + std::to_string(i) + "]";
        if (!IsChoseOneProduct(option.iapProductID) || option.iapProductID == allIAPProductID)
            validation.Refuse(field + ".iapProductID", "is not an option's own Chose-One product");
        if (option.rewardDataList.empty()) validation.Refuse(field + ".rewardDataList", "holds nothing");
        for (const Ravi::PendingItem& item : option.rewardDataList)
            if (item.amount <= 0) validation.Refuse(field + ".rewardDataList", "an amount is not positive");
    }
    // Handlers are registered only for a configuration that passed; a refused one leaves no
    // product tied to this offer.
    if (!validation.ok()) return;
    // Any of its products, once delivered, ends the offer for the life of the save.
    auto options = std::make_shared<const std::vector<EventIAPOfferSO>>(choseOneOfferSOList);
    // The handlers own copies of the ids and share one copy of the options, so they do not depend
    // on this event object staying alive.
    const IAPProductID all = allIAPProductID;
    std::vector<IAPProductID> products{all};
    for (const EventIAPOfferSO& option : *options)
        products.push_back(option.iapProductID);
    for (const IAPProductID product : products)
        services::RegisterPurchaseHandler(
            product, [options, all, product](Ravi::Data& data, const Ravi::StorePurchaseRecord& record) {
                // Set before the reward is built, so the offer counts as bought even when the
                // grant turns out empty.
                data.choseOneOfferData.isPurchased = true;
                Ravi::PendingReward reward{OfferPendingId(kChoseOnePending, record.transactionID), {}};
                // Items without a positive amount are left out, and a reward with no items left is
                // not queued.
                for (const Ravi::PendingItem& item : ChoseOneGrant(*options, all, product))
                    if (item.amount > 0) reward.items.push_back(item);
                if (!reward.items.empty()) data.pendingRewards.push_back(std::move(reward));
            });
}

void RegisterChoseOneOfferTypes() {
    Ravi::RegisterGameEventKind("ChoseOneOffer", [] { return std::make_unique<ChoseOneOfferEvent>(); });
    RegisterChoseOneOfferProviderTypes();
}

} // namespace GameEvents::Offers

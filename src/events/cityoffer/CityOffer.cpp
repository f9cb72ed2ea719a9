/*
 * Keeps the City Offer's purchase counts and turns a delivered store purchase into saved rewards.
 * Validate checks the configured offers and, when nothing was refused, registers a purchase
 * handler for each; the handler calls GrantCityOffer, which raises the count and queues the
 * rewards in the record it is handed. Counts are stored by offer position, and the readers here go
 * through PurchaseCount, so a missing entry counts as zero. Reordering the configured offers would
 * attach saved counts to different offers.
 */
#include "events/cityoffer/CityOffer.h"

#include "common/data/DataManager.h"
#include "common/data/SaveOps.h"
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Log.h"
#include "events/cityoffer/CityOfferComponents.h"
#include "events/cityoffer/CityOfferProviders.h"
#include "events/cityoffer/CityOfferSave.h"
#include "events/framework/GameEventKit.h"
#include "services/shop/PurchaseHandlerTypes.h"

#include <algorithm>
#include <memory>

namespace Ravi {

CityOfferSave DataManager::CityOffer() {
    return CityOfferSave(*this);
}

void CityOfferSave::CityOfferDataClear() {
    CityOfferData fresh;
    // The counts are moved out before the record is replaced; without this step the two-purchase
    // limit would start again with each new run of the event.
    fresh.purchasedList = std::move(owner_.GameData.cityOfferData.purchasedList);
    owner_.GameData.cityOfferData = std::move(fresh);
    owner_.Save();
}

void CityOfferSave::PadPurchasedList(int offerCount) {
    auto& list = owner_.GameData.cityOfferData.purchasedList;
    // The list only ever grows, so counts stay in the save even when the asset now has fewer
    // offers.
    if (static_cast<int>(list.size()) >= offerCount) return;
    list.resize(static_cast<std::size_t>(offerCount), 0);
    owner_.Save();
}

void CityOfferSave::StartEvent() {
    GameEventKit::StartRecord(owner_.GameData.cityOfferData);
    owner_.Save();
}

} // namespace Ravi

namespace GameEvents::Offers {

namespace {

template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    // A missing key leaves the field at the value it already had and reports nothing here.
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

bool IsCityOfferProduct(IAPProductID id) {
    switch (id) {
    case IAPProductID::city_offer1:
    case IAPProductID::city_offer2:
    case IAPProductID::city_offer3:
    case IAPProductID::city_offer1a:
    case IAPProductID::city_offer2a:
        return true;
    default:
        return false;
    }
}

} // namespace

int PurchaseCount(const std::vector<int>& purchasedList, int index) {
    return index >= 0 && index < static_cast<int>(purchasedList.size())
               ? purchasedList[static_cast<std::size_t>(index)]
               : 0;
}

// Offers 0 and 1 are judged separately, and from 2 on the walk stops as soon as anything is shown.
// Counts {0, 0, 0} give {0, 1}, {2, 1, 0} give {1}, {2, 2, 0, 0} give {2}, and a fully sold out
// list gives an empty result.
std::vector<int> ShownOffers(const std::vector<int>& purchasedList, int offerCount) {
    std::vector<int> shown;
    for (int i = 0; i < offerCount; ++i) {
        if (i >= 2 && !shown.empty()) break;
        if (PurchaseCount(purchasedList, i) >= kCityOfferPurchaseLimit) continue;
        shown.push_back(i);
    }
    return shown;
}

std::string AvailableText(const std::vector<int>& purchasedList, int index) {
    // A count can pass the limit, since GrantCityOffer still counts a late delivery; a count of 3
    // then reads "0/2 Available" and not a negative number.
    const int left = std::max(0, kCityOfferPurchaseLimit - PurchaseCount(purchasedList, index));
    return std::to_string(left) + "/" + std::to_string(kCityOfferPurchaseLimit) + " Available";
}

void GrantCityOffer(Ravi::Data& data, const std::vector<EventIAPOfferSO>& offers, IAPProductID product,
                    const std::string& transactionID) {
    const auto it = std::find_if(offers.begin(), offers.end(),
                                 [&](const EventIAPOfferSO& o) { return o.iapProductID == product; });
    if (it == offers.end()) return;
    const auto index = static_cast<std::size_t>(it - offers.begin());
    auto& list = data.cityOfferData.purchasedList;
    // The handler may run before PadPurchasedList has, so the list is grown here: a list of one
    // entry and index 2 becomes three entries before the count is raised.
    if (list.size() <= index) list.resize(index + 1, 0);
    if (list[index] >= kCityOfferPurchaseLimit)
        engine::Log::Warning("CityOffer: offer " + std::to_string(index) +
                             " was delivered past its two purchases; its rewards are granted all the same");
    list[index] = Ravi::SaveOps::AddClamped(list[index], 1);
    Ravi::PendingReward reward{OfferPendingId(kCityOfferPending, transactionID), {}};
    for (const Ravi::PendingItem& item : it->rewardDataList)
        if (item.amount > 0) reward.items.push_back(item);
    // The count has already gone up by now, so an offer without a positive amount is counted but
    // leaves no pending entry.
    if (!reward.items.empty()) data.pendingRewards.push_back(std::move(reward));
}

const Ravi::IGameEventData& CityOfferEvent::GetEventData(Ravi::DataManager& dataManager) const {
    // Binds again on each call because the view is a member of the asset; the returned reference
    // follows the manager passed last.
    data_.Bind(&dataManager.GameData.cityOfferData);
    return data_;
}

void CityOfferEvent::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<CityOfferEventComponent>().Set(entity, {this});
}

bool CityOfferEvent::CanStarted(Ravi::DataManager& dataManager) const {
    const auto& list = dataManager.GameData.cityOfferData.purchasedList;
    for (int i = 0; i < OfferCount(); ++i)
        if (PurchaseCount(list, i) < kCityOfferPurchaseLimit) return true;
    return false;
}

void CityOfferEvent::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "cityOfferPrefabs", cityOfferPrefabs, path);
    ReadField(document, "cityOfferRewardUIObject", cityOfferRewardUIObject, path);
}

void CityOfferEvent::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("cityOfferPrefabs", cityOfferPrefabs.size());
    std::vector<EventIAPOfferSO> offers;
    for (std::size_t i = 0; i < cityOfferPrefabs.size(); ++i) {
        const EventIAPOfferSO& offer = cityOfferPrefabs[i].eventIAPOfferSo;
        const std::string field = "cityOfferPrefabs[" + std::to_string(i) + "].eventIAPOfferSo";
        if (!IsCityOfferProduct(offer.iapProductID))
            validation.Refuse(field + ".iapProductID", "is not a City Offer product");
        // GrantCityOffer finds an offer by its product and takes the first match, so a second
        // offer with the same product would never be counted or granted.
        for (const EventIAPOfferSO& before : offers)
            if (before.iapProductID == offer.iapProductID)
                validation.Refuse(field + ".iapProductID", "sells the product of an earlier offer");
        if (offer.rewardDataList.empty()) validation.Refuse(field + ".rewardDataList", "holds nothing");
        for (const Ravi::PendingItem& item : offer.rewardDataList)
            if (item.amount <= 0) validation.Refuse(field + ".rewardDataList", "an amount is not positive");
        offers.push_back(offer);
    }
    // A refused asset registers no handlers, so none of its offers can be granted from a
    // half-valid configuration.
    if (!validation.ok()) return;
    // A purchase is counted and granted by the fulfilment, with or without the popup open.
    auto shared = std::make_shared<const std::vector<EventIAPOfferSO>>(std::move(offers));
    // Each handler holds a share of the copied offer list, so it stays usable after this asset is
    // destroyed. The product is copied as well, because the loop variable refers into that list.
    for (const EventIAPOfferSO& offer : *shared) {
        const IAPProductID product = offer.iapProductID;
        services::RegisterPurchaseHandler(
            product, [shared, product](Ravi::Data& data, const Ravi::StorePurchaseRecord& r) {
                GrantCityOffer(data, *shared, product, r.transactionID);
            });
    }
}

void RegisterCityOfferTypes() {
    Ravi::RegisterGameEventKind("CityOffer", [] { return std::make_unique<CityOfferEvent>(); });
    RegisterCityOfferProviderTypes();
}

} // namespace GameEvents::Offers

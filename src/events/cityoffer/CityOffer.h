#pragma once
#include "common/events/GameEventSO.h"
#include "common/json/JsonFields.h"
#include "events/cityoffer/CityOfferTypes.h"

#include <vector>

// The City Offer: several store bundles on the home screen, each sold twice over the life of the
// save. The first two show side by side; a later one only once both are sold out. Selling out one
// of the first two unlocks the Chose-One offer.
namespace GameEvents::Offers {

inline constexpr int kCityOfferPurchaseLimit = 2;
inline constexpr const char* kCityOfferPending = "cityoffer-";

class CityOfferEvent final : public Ravi::GameEventSO {
public:
    struct CityOfferPrefabData {
        common::JsonTemplateRef iconPrefab;
        common::JsonTemplateRef popupProvider;
        EventIAPOfferSO eventIAPOfferSo;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("iconPrefab", s.iconPrefab);
            v("popupProvider", s.popupProvider);
            v("eventIAPOfferSo", s.eventIAPOfferSo);
        }
    };

    CityOfferEvent() { eventType = Ravi::GameEventType::CityOffer; }

    std::vector<CityOfferPrefabData> cityOfferPrefabs;
    common::JsonTemplateRef cityOfferRewardUIObject;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager&) const override { return false; }
    // While some offer has been bought fewer than twice.
    bool CanStarted(Ravi::DataManager& dataManager) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;

    int OfferCount() const { return static_cast<int>(cityOfferPrefabs.size()); }

private:
    mutable Ravi::SavedGameEventData<Ravi::CityOfferData> data_;
};

// The offers that get an icon for these purchase counts: 0 and 1 while not sold out; only once
// both are, the first later one that is not.
std::vector<int> ShownOffers(const std::vector<int>& purchasedList, int offerCount);
// The count of an offer (0 without an entry).
int PurchaseCount(const std::vector<int>& purchasedList, int index);
// "{0}/2 Available".
std::string AvailableText(const std::vector<int>& purchasedList, int index);
// Writes a delivered purchase of an offer into the record (counted, rewards pending under the
// transaction id); the fulfilment calls it in the write that grants the transaction.
void GrantCityOffer(Ravi::Data& data, const std::vector<EventIAPOfferSO>& offers, IAPProductID product,
                    const std::string& transactionID);

// The City Offer's asset kind and its scene behaviours.
void RegisterCityOfferTypes();

} // namespace GameEvents::Offers

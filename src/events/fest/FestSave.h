#pragma once
#include "common/data/DataManager.h"
#include "common/data/SaveOps.h"
#include "events/fest/FestLadder.h"
#include "services/shop/PurchaseHandlerTypes.h"

#include <memory>
#include <string>
#include <vector>

// A fest's operations on its save record, written once over the twin's traits; each changing
// operation saves. The twins' save parts name them as the game always did.
namespace GameEvents::Fest {

template <class T> class FestSaveOps {
public:
    explicit FestSaveOps(Ravi::DataManager& owner) : owner_(owner) {}

    Ravi::FestEventData& Record() { return T::Record(owner_.GameData); }
    int PurchaseIndex() { return Record().purchaseIndex; }
    int ChestIndex() { return Record().chestIndex; }
    int ChestLocalIndex() { return Record().chestLocalIndex; }
    void PurchaseIndexIncrement() {
        const int index = Ravi::SaveOps::Increment(Record().purchaseIndex);
        Ravi::SaveOps::SendDefault(typename T::IncrementEvent{{}, index});
        owner_.Save();
    }
    void ChestIndexIncrement() {
        Ravi::SaveOps::Increment(Record().chestIndex);
        owner_.Save();
    }
    void ChestLocalIndexIncrement() {
        Ravi::SaveOps::Increment(Record().chestLocalIndex);
        owner_.Save();
    }
    void ResetChestLocalIndex() {
        Record().chestLocalIndex = 0;
        owner_.Save();
    }
    // A new record, saved (only when it differs, so a scene start writes nothing for nothing).
    void Clear() {
        if (Record() == Ravi::FestEventData{}) return;
        Record() = Ravi::FestEventData{};
        owner_.Save();
    }
    // A free rung: taken, its rewards and a reached chest pending, in one save.
    RungOutcome TakeFreeRung(const CatFestRewardHolder& ladder, const CatFestChestRewardHolder& track) {
        Ravi::Data& data = owner_.GameData;
        data.pendingRewardSerial = Ravi::SaveOps::AddClamped(data.pendingRewardSerial, 1);
        const RungOutcome outcome = TakeRung(Record(), data, ladder, track, std::nullopt, Names(),
                                             "free-" + std::to_string(data.pendingRewardSerial));
        owner_.Save();
        if (outcome.taken) Ravi::SaveOps::SendDefault(typename T::IncrementEvent{{}, Record().purchaseIndex});
        return outcome;
    }

    static PendingNames Names() { return {T::kPendingPrefix}; }

    // Registers the fulfilment of the twin's five products over these ladders and this track: a
    // paid rung is taken in the write that marks its transaction granted, whether or not the
    // popup is open and in either scene. The remote index picks the ladder when it is delivered.
    static void RegisterHandlers(std::vector<CatFestRewardHolder> ladders, CatFestChestRewardHolder track) {
        struct Rules {
            std::vector<CatFestRewardHolder> ladders;
            CatFestChestRewardHolder track;
        };
        auto rules = std::make_shared<const Rules>(Rules{std::move(ladders), std::move(track)});
        for (int i = 0; i < 5; ++i) {
            const auto product = static_cast<IAPProductID>(static_cast<int>(T::kFirstProduct) + i);
            services::RegisterPurchaseHandler(product, [rules,
                                                        product](Ravi::Data& data,
                                                                 const Ravi::StorePurchaseRecord& record) {
                if (rules->ladders.empty()) return;
                const int last = static_cast<int>(rules->ladders.size()) - 1;
                const auto& ladder =
                    rules->ladders[static_cast<std::size_t>(std::clamp(T::RemoteLadderIndex(), 0, last))];
                const RungOutcome outcome = TakeRung(T::Record(data), data, ladder, rules->track, product,
                                                     Names(), record.transactionID);
                if (outcome.taken)
                    Ravi::SaveOps::SendDefault(typename T::IncrementEvent{{}, T::Record(data).purchaseIndex});
            });
        }
    }

private:
    Ravi::DataManager& owner_;
};

} // namespace GameEvents::Fest

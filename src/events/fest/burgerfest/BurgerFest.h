#pragma once
#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"
#include "common/remote/RemoteManager.h"
#include "events/fest/FestLadder.h"

// Burger Fest: Cat Fest's twin, with its own record, products, ledger source and a grid of rungs.
namespace GameEvents::Fest {

class BurgerFest;

struct BurgerFestTraits {
    using RecordType = Ravi::BurgerFestEventData;
    using IncrementEvent = Ravi::BurgerFestPurchaseIndexIncrementEvent;
    static constexpr const char* kName = "BurgerFest";
    static constexpr const char* kSource = "GiftFrenzy";
    static constexpr const char* kPendingPrefix = "burgerfest-";
    static constexpr const char* kAppendedFreeText = "FREE";
    static constexpr IAPProductID kFirstProduct = IAPProductID::burger_fest1;
    static constexpr bool kNeedsRewardSize = false;
    static constexpr float kDestroyTime = 0.5f;
    static constexpr float kUnlockSeconds = 0.5f; // the lock's opening
    static constexpr FestAssetBase::FieldNames kFields{"burgerFestPopupSettings", "burgerFestPopupPrefabs",
                                                       "burgerFestPopupProvider", "burgerFestRewardUiObject",
                                                       "burgerFestProgressPiece", "rewardUIObject",
                                                       "burgerFestRewardHolders", "maxElementCount"};

    static Ravi::FestEventData& Record(Ravi::Data& data) { return data.BurgerFestEventData; }
    static const RecordType& RecordOf(Ravi::DataManager& dataManager) {
        return dataManager.GameData.BurgerFestEventData;
    }
    static int RemoteLadderIndex() { return Ravi::RemoteManager::BurgerFestRewardHolder(); }
    static void SetComponent(ecs::World& world, ecs::Entity entity, const FestAssetBase* asset);
    static void RegisterHandlers(std::vector<CatFestRewardHolder> ladders, CatFestChestRewardHolder track);
    // The rewards of a cell sit in slots of one size.
    static float RewardScale(const FestPopupSettings&, std::size_t count) { return count > 2 ? 0.55f : 0.7f; }
    // A grid of three columns, row by row.
    static engine::Vec2 CellPosition(int index) {
        return {-170.f + 170.f * static_cast<float>(index % 3),
                110.f - 170.f * static_cast<float>(index / 3)};
    }
};

class BurgerFest final : public FestAsset<BurgerFestTraits> {
public:
    BurgerFest() { eventType = Ravi::GameEventType::BurgerFest; }
};

// The Burger Fest's asset kind and scene behaviours.
void RegisterBurgerFestTypes();

} // namespace GameEvents::Fest

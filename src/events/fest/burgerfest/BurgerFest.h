#pragma once
#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"
#include "common/remote/RemoteManager.h"
#include "core/CustomGridLayout.h"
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
    static constexpr bool kRewardSlots = true; // a rung's rewards sit in its button's slots
    static constexpr float kDestroyTime = 0.5f;
    static constexpr float kUnlockSeconds = 0.5f; // a lock without its opening animation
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
    // A button without a layout for its rung's reward count puts them in a row at this scale.
    static float RewardScale(const FestPopupSettings&, std::size_t count) { return count > 2 ? 0.55f : 0.7f; }
    static constexpr const char* kAnimTargetField = "burgerAnimTarget";
    // A snake of cells: every button moves one cell back along it, one after another, the taken
    // one out above the first row.
    using Grid = Ravi::CustomGridLayout;
    static void FixLayout(Grid& grid) { grid.ChildPosFix(); }
    static void DeleteFirst(Grid& grid, const FestPopupSettings& s, std::function<void()> endAction) {
        grid.DeleteFirstElement(s.moveCure, s.gridDeleteAnimTime, s.gridDeleteAnimDelayTime,
                                s.gridInterAnimDelayTime, std::move(endAction));
    }
};

class BurgerFest final : public FestAsset<BurgerFestTraits> {
public:
    BurgerFest() { eventType = Ravi::GameEventType::BurgerFest; }
};

// The Burger Fest's asset kind and scene behaviours.
void RegisterBurgerFestTypes();

} // namespace GameEvents::Fest

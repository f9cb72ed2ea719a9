#pragma once
#include "common/data/DataEvents.h"
#include "common/data/DataManager.h"
#include "common/remote/RemoteManager.h"
#include "engine/ui/CustomVerticalGrid.h"
#include "events/fest/FestLadder.h"

// Cat Fest: a short ladder of free and paid rungs taken in order, with a chest track filled by
// every rung. Its twin is Burger Fest; what differs between them is in the traits.
namespace GameEvents::Fest {

class CatFest;

struct CatFestTraits {
    using RecordType = Ravi::CatFestEventData;
    using IncrementEvent = Ravi::CatFestPurchaseIndexIncrementEvent;
    static constexpr const char* kName = "CatFest";
    static constexpr const char* kSource = "CatFest";
    static constexpr const char* kPendingPrefix = "catfest-";
    static constexpr const char* kAppendedFreeText = "Free";
    static constexpr IAPProductID kFirstProduct = IAPProductID::cat_fest1;
    static constexpr bool kNeedsRewardSize = true;
    static constexpr bool kRewardSlots = false; // a rung's rewards shrink with their number
    static constexpr float kDestroyTime = 0.5f;
    static constexpr float kUnlockSeconds = 0.5f; // a lock without its opening animation
    static constexpr FestAssetBase::FieldNames kFields{
        "catFestPopupSettings", "catFestPopupPrefabs",         "catFestPopupProvider", "rewardUIObject",
        "catFestProgressPiece", "catFestButtonRewardUIObject", "catFestRewardHolder",  "MaxRewardShowCount"};

    static Ravi::FestEventData& Record(Ravi::Data& data) { return data.CatFestEventData; }
    static const RecordType& RecordOf(Ravi::DataManager& dataManager) {
        return dataManager.GameData.CatFestEventData;
    }
    static int RemoteLadderIndex() { return Ravi::RemoteManager::CatFestRewardHolder(); }
    static void SetComponent(ecs::World& world, ecs::Entity entity, const FestAssetBase* asset);
    static void RegisterHandlers(std::vector<CatFestRewardHolder> ladders, CatFestChestRewardHolder track);
    // The rewards of a rung shrink with their number.
    static float RewardScale(const FestPopupSettings& s, std::size_t count) {
        return count == 0 || s.rewardSize.empty() ? 1.f
                                                  : s.rewardSize[std::min(count, s.rewardSize.size()) - 1];
    }
    static constexpr const char* kAnimTargetField = "pawAnimTarget";
    // A list, top down: the taken rung shrinks away, then the others rise one after another.
    using Grid = engine::CustomVerticalGrid;
    static void FixLayout(Grid& grid) { grid.ChildrenPosFix(); }
    static void DeleteFirst(Grid& grid, const FestPopupSettings& s, std::function<void()> endAction) {
        grid.DeleteFirstElement(s.moveCure, s.scaleCurve, s.gridDeleteAnimTime, s.gridDeleteAnimDelayTime,
                                std::move(endAction));
    }
};

class CatFest final : public FestAsset<CatFestTraits> {
public:
    CatFest() { eventType = Ravi::GameEventType::CatFest; }
};

// The Cat Fest's asset kind and scene behaviours.
void RegisterCatFestTypes();

} // namespace GameEvents::Fest

#pragma once
#include "common/events/GameEventSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "engine/AnimationCurve.h"
#include "services/shop/PurchaseHandlerTypes.h"
#include "ui/tooltip/TooltipComponents.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The purchase ladder shared by the fests: rungs taken in order, each free or sold in the store,
// and a chest track that every rung fills. The rules work on the save record alone, so the
// store's fulfilment applies a paid rung in the same write that marks its transaction granted.
namespace GameEvents::Fest {

// One rung: free or a store product, and what it grants.
struct ButtonRewardData {
    bool isFree = false;
    IAPProductID iAPProductID = IAPProductID::cat_fest1;
    std::vector<Ravi::PendingItem> rewardList;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("isFree", s.isFree);
        v("iAPProductID", s.iAPProductID);
        v("rewardList", s.rewardList);
    }
};

// One ladder of rungs; the asset holds several and the remote value picks one.
struct CatFestRewardHolder {
    std::vector<ButtonRewardData> rewardDataList;
    int RewardCount() const { return static_cast<int>(rewardDataList.size()); }

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("rewardDataList", s.rewardDataList);
    }
};

// One chest of the track: reached after rewardCost rungs in all, at progressRateValue of the bar.
struct ChestRewardData {
    Reward::ChestType chest = Reward::ChestType::Green;
    int rewardCost = 0;
    float progressRateValue = 0;
    std::vector<Ravi::PendingItem> rewardList;
    // Derived at load from the chest before it.
    int localRewardCount = 0;
    float progressRateDiff = 0;
    float progressStartRate = 0;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("chest", s.chest);
        v("rewardCost", s.rewardCost);
        v("progressRateValue", s.progressRateValue);
        v("rewardList", s.rewardList);
    }
};

struct CatFestChestRewardHolder {
    std::vector<ChestRewardData> chestDataList;
    int ChestCount() const { return static_cast<int>(chestDataList.size()); }
    // Fills the derived fields of every chest from the one before it.
    void CalculateProgressBarDifferance();

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("chestDataList", s.chestDataList); }
};

// The bar after l rungs towards chest i; 1 past the last chest.
float GetRewardProgressBarRate(const CatFestChestRewardHolder& track, int chestIndex, int localIndex);

// Refusals of a ladder against its track and its products (firstProduct and the four after it).
void ValidateLadder(Ravi::GameEventValidation& validation, const std::string& field,
                    const CatFestRewardHolder& ladder, const CatFestChestRewardHolder& track,
                    IAPProductID firstProduct);
void ValidateTrack(Ravi::GameEventValidation& validation, const CatFestChestRewardHolder& track);

// The names under which a fest keeps its rewards pending in the save until they are granted.
struct PendingNames {
    std::string prefix; // "catfest-" ...
    std::string Rung(const std::string& key) const { return prefix + "rung-" + key; }
    // A chest's name starts with its index on the track: "<prefix>chest-<i>-<key>".
    std::string Chest(const std::string& key) const { return prefix + "chest-" + key; }
    bool IsRung(const std::string& id) const { return id.rfind(prefix + "rung-", 0) == 0; }
    bool IsChest(const std::string& id) const { return id.rfind(prefix + "chest-", 0) == 0; }
};

// What taking a rung did.
struct RungOutcome {
    bool taken = false; // false: nothing moved (the ladder is complete or the product is not the next rung's)
    int rungIndex = -1;
    bool chestReached = false;
    int chestIndex = 0; // the chest the bar moved towards
    float from = 0, to = 0;
};

// Takes the next rung into the record (in memory; the caller saves): the counters move, the rung's
// rewards wait under names.Rung(key), a reached chest's under names.Chest(key). A paid delivery
// (paidProduct set) that is not the next rung's product, or comes after the last rung, moves
// nothing but still keeps the rewards of the first rung sold as that product: the player paid.
RungOutcome TakeRung(Ravi::FestEventData& record, Ravi::Data& data, const CatFestRewardHolder& ladder,
                     const CatFestChestRewardHolder& track, std::optional<IAPProductID> paidProduct,
                     const PendingNames& names, const std::string& key);

// The bar move of the rung the record took last, read back from the counters.
RungOutcome LastRungBar(const Ravi::FestEventData& record, const CatFestChestRewardHolder& track);

// The popup's timings and sizes; Cat Fest's list and Burger Fest's grid read the same fields.
struct FestPopupSettings {
    int maxShowCount = 3;
    std::vector<float> rewardSize{1.f, 0.9f, 0.8f, 0.7f, 0.6f};
    float pawScaleAnimTime = 0.3f;
    float pawMoveAnimTime = 0.7f;
    float gridDeleteAnimTime = 0.5f;
    float gridDeleteAnimDelayTime = 1.3f;
    float gridInterAnimDelayTime = 0.1f;
    float unlockDelayTime = 0.75f;
    float barAnimTime = 0.4f;
    float barAnimDelayTime = 1.35f;
    float barAnimStartTime = 0.4f;
    float chestOpenDelayTime = 1.0f;
    float chestToolTipScale = 0.4f;
    ui::TooltipDirection tooltipDirection = ui::TooltipDirection::Left;
    // The list's move when a rung leaves, the taken rung's shrink (Cat Fest), and the token's
    // scale over its flight.
    engine::AnimationCurve moveCure{std::vector<engine::Keyframe>{{0, 0}, {1, 1}}};
    engine::AnimationCurve scaleCurve{std::vector<engine::Keyframe>{{0, 1}, {1, 0}}};
    engine::AnimationCurve pawScaleAnimCurve{std::vector<engine::Keyframe>{{0, 1}, {1, 1}}};
};

// The asset kind of a fest, written once over the traits of the twin.
class FestAssetBase : public Ravi::GameEventSO {
public:
    common::JsonTemplateRef iconPrefab;
    FestPopupSettings popupSettings;
    common::JsonTemplateRef popupProvider;  // the popup
    common::JsonTemplateRef rewardUIObject; // one rung button
    common::JsonTemplateRef progressPiece;  // one chest stop
    common::JsonTemplateRef rewardWidget;   // one reward inside a rung
    CatFestChestRewardHolder chestRewardHolder;
    std::vector<CatFestRewardHolder> rewardHolders;

    bool IsShowFailContent(Ravi::DataManager&) const override { return false; }
    // The ladder the remote index picks; an index outside the list is clamped (logged once).
    const CatFestRewardHolder& GetRewardHolder() const;
    float GetRewardProgressBarRate(int rewardIndex, int rewardLocalIndex) const {
        return Fest::GetRewardProgressBarRate(chestRewardHolder, rewardIndex, rewardLocalIndex);
    }

    // The traits' names of the fields that differ between the twins.
    struct FieldNames {
        const char* popupSettings;
        const char* popupPrefabs;
        const char* popupProvider;
        const char* rungButton;
        const char* progressPiece;
        const char* rewardWidget;
        const char* rewardHolders;
        const char* maxShowCount;
    };

protected:
    void ReadFestFields(const common::Json& document, const common::JsonPath& path, const FieldNames& names);
    void ValidateFest(Ravi::GameEventValidation& validation, IAPProductID firstProduct,
                      bool needsRewardSize) const;
    virtual int RemoteLadderIndex() const = 0;

private:
    mutable bool clampLogged_ = false;
};

} // namespace GameEvents::Fest

namespace GameEvents::Fest {

// The asset kind of one twin: its record, its component and its fields' names come from T.
template <class T> class FestAsset : public FestAssetBase {
public:
    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override {
        data_.Bind(&T::RecordOf(dataManager));
        return data_;
    }
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override {
        T::SetComponent(world, entity, this);
    }
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override {
        ReadFestFields(document, path, T::kFields);
    }
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override {
        GameEventSO::Validate(validation, loopLength);
        ValidateFest(validation, T::kFirstProduct, T::kNeedsRewardSize);
        // Only settings that passed sell: without them a purchase waits in the save.
        if (validation.ok()) T::RegisterHandlers(rewardHolders, chestRewardHolder);
    }

protected:
    int RemoteLadderIndex() const override { return T::RemoteLadderIndex(); }

private:
    mutable Ravi::SavedGameEventData<typename T::RecordType> data_;
};

} // namespace GameEvents::Fest

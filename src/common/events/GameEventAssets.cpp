/*
 * Registers makers for the built-in kinds of live event, so that an asset can be created from its
 * kind's name. Each asset made here links an event to its record in DataManager's GameData and can
 * put a pointer to itself on an entity. Most kinds share one template that differs only in the
 * record it points at, while Treasure Climb has a class of its own because it reads an extra
 * field. RegisterBuiltInGameEventKinds has to run before assets of these kinds are made.
 */
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "ecs/framework/World.h"

#include <mutex>

// The asset kinds the holder knows before each event brings its own: every event reads its save
// record, so the scheduler can answer for it, and asks for no fail card. An event that lands
// registers its own kind under its name, which replaces the placeholder.
namespace Ravi {

// Must match the signature of the function's definition, or the program does not link.
void RegisterDefaultGameEventKind(std::string kind, GameEventMaker maker);

namespace {

// The member pointer is a template argument, so each record gets its own class and the maker needs
// no captured state.
template <class Record, Record Data::*Field> class PlaceholderEventSO final : public GameEventSO {
public:
    // Binds on each call, because the record's address depends on the DataManager passed in. The
    // result refers to this asset's own data_, so a later call with another manager redirects a
    // reference already handed out.
    const IGameEventData& GetEventData(DataManager& dataManager) const override {
        data_.Bind(&(dataManager.GameData.*Field));
        return data_;
    }
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override {
        // The component gets a pointer to this asset, which must outlive it.
        world.GetPool<GameEventAssetComponent>().Set(entity, {this});
    }
    bool IsShowFailContent(DataManager&) const override { return false; }

private:
    mutable SavedGameEventData<Record> data_;
};

// The name comes from the enum value's place in kGameEventTypeNames, so the two must keep the same
// order.
template <class Record, Record Data::*Field> void Placeholder(GameEventType type) {
    RegisterDefaultGameEventKind(std::string(kGameEventTypeNames[static_cast<std::size_t>(type)]),
                                 [] { return std::make_unique<PlaceholderEventSO<Record, Field>>(); });
}

} // namespace

// Repeated calls do nothing, so they cannot put a placeholder back over a kind registered later
// under the same name.
void RegisterBuiltInGameEventKinds() {
    static std::once_flag once;
    std::call_once(once, [] {
        using T = GameEventType;
        Placeholder<BattlePassData, &Data::battlePassData>(T::BattlePass);
        Placeholder<WinStreakData, &Data::winStreakData>(T::WinStreak);
        Placeholder<SpinEventData, &Data::spinEventData>(T::Spin);
        Placeholder<VideoMeterEventData, &Data::videoMeterEventData>(T::VideoMeter);
        Placeholder<BullseyeData, &Data::bullseyeData>(T::Bullseye);
        Placeholder<CityOfferData, &Data::cityOfferData>(T::CityOffer);
        Placeholder<CatFestEventData, &Data::CatFestEventData>(T::CatFest);
        Placeholder<ChoseOneOfferData, &Data::choseOneOfferData>(T::ChoseOneOffer);
        Placeholder<TugOfWarData, &Data::tugOfWarData>(T::TugOfWar);
        Placeholder<LeaguesData, &Data::leaguesData>(T::Leagues);
        Placeholder<BurgerFestEventData, &Data::BurgerFestEventData>(T::BurgerFest);
        Placeholder<DynamicEventData, &Data::dynamicEventData>(T::DynamicEvent);
        Placeholder<BalloonRaceData, &Data::balloonRaceData>(T::BalloonRace);
        RegisterDefaultGameEventKind(
            "TreasureClimb", [] { return std::make_unique<::GameEvents::TreasureClimb::TreasureClimbSO>(); });
    });
}

} // namespace Ravi

namespace GameEvents::TreasureClimb {

// Rebinds on each call, as the placeholders do.
const Ravi::IGameEventData& TreasureClimbSO::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.treasureClimbData);
    return data_;
}

void TreasureClimbSO::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<Ravi::GameEventAssetComponent>().Set(entity, {this});
}

bool TreasureClimbSO::IsShowFailContent(Ravi::DataManager&) const {
    return false;
}

// A document without this key leaves the list as it was.
void TreasureClimbSO::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    if (const auto it = document.find("oneShotLevelIndexes"); it != document.end())
        common::ReadJson(*it, oneShotLevelIndexes, path.Key("oneShotLevelIndexes"));
}

} // namespace GameEvents::TreasureClimb

#pragma once
#include "common/save/Data.h"
#include "core/DateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Injection.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ravi {

class ItemsSave;
class PowerUpSave;
class LivesSave;
class LevelSave;
class LevelEndSave;
class CitySave;
class ProfileSave;
class SessionSave;
class PurchaseSave;
class ReviewSave;
class BalloonRaceSave;
class TugOfWarSave;
class SpinSave;
class VideoMeterSave;
class WinStreakSave;
class DynamicEventSave;
class BullseyeSave;
class LeaguesSave;
class BattlePassSave;
class TreasureClimbSave;
class CatFestSave;
class BurgerFestSave;
class CityOfferSave;
class ChoseOneOfferSave;

// Owner of the live save record. Each scene builds one at its start (which reloads the save)
// and drops it with its world; it must not outlive that world object. Every operation that
// changes the record ends with Save unless its comment says otherwise. The record is one
// document with one writer (Save); the features own their operations on it.
class DataManager final : public Ecs::Injectable {
public:
    static constexpr std::string_view Key = "Save";
    // An unreadable save text is kept before the game starts over from a new record, under
    // this prefix and the game clock's UTC time, e.g. "Save.corrupt.20240501T220409Z" (then
    // ".2", ".3" ... within one second). The newest KeptCorruptSaves of them stay.
    static constexpr std::string_view CorruptKeyPrefix = "Save.corrupt.";
    static constexpr std::size_t KeptCorruptSaves = 5;
    // The keys of the kept unreadable saves, oldest first.
    static std::vector<std::string> CorruptSaveKeys();

    // Loads the save; with tempWrite, grants what reward popups left pending.
    DataManager(ecs::World& world, bool tempWrite);

    Data GameData;

    // Writes the whole record under Key; true when the store took it. Once the world is
    // disposed it writes nothing, so an old scene's copy can never overwrite newer progress.
    // A write the store refuses is reported (once until a save succeeds again, which is
    // reported too) and the game goes on: the store keeps the refused record for the next
    // scene's load and the next save (or the program's exit) writes it whole.
    bool Save();
    // This copy writes nothing any more (a save was imported under it; its scene is replaced).
    void Retire() { retired_ = true; }
    void Load();
    // The saved level for the start scene, before any DataManager exists: 0 without a
    // readable save. Neither migrates nor writes.
    static int GetLevelFromJsonImmediate();

    // The save's operations, one small part per feature, each declared and written in its
    // owner's folder (include the part's header to call it): coins and items
    // (common/items/ItemsSave.h), power-ups (common/powerups/PowerUpSave.h), lives
    // (common/lives/LivesSave.h), level and give-up (board/level/LevelSave.h), level-end coins
    // (ui/levelend/LevelEndSave.h), city meta (ui/meta/CitySave.h), profile
    // (ui/profile/ProfileSave.h), session (services/session/SessionSave.h), purchases
    // (services/shop/PurchaseSave.h), review (services/review/ReviewSave.h) and each live
    // event's record, in the event's own folder (the Balloon Race's in
    // events/balloonrace/BalloonRaceSave.h, and so on). A part is a view of this manager:
    // it changes GameData and ends with Save like the operations always did.
    ItemsSave Items();
    PowerUpSave PowerUps();
    LivesSave Lives();
    LevelSave Level();
    LevelEndSave LevelEnd();
    CitySave City();
    ProfileSave Profile();
    SessionSave Session();
    PurchaseSave Purchases();
    ReviewSave Review();
    BalloonRaceSave BalloonRace();
    TugOfWarSave TugOfWar();
    SpinSave Spin();                 // events/spin/SpinSave.h
    VideoMeterSave VideoMeter();     // events/videometer/VideoMeterSave.h
    WinStreakSave WinStreak();       // events/winstreak/WinStreakSave.h
    DynamicEventSave DynamicEvent(); // events/dynamicevent/DynamicEventSave.h
    BullseyeSave Bullseye();         // events/bullseye/BullseyeSave.h
    LeaguesSave Leagues();           // events/leagues/LeaguesSave.h
    BattlePassSave BattlePass();
    TreasureClimbSave TreasureClimb();
    CatFestSave CatFest();             // events/fest/catfest/CatFestSave.h
    BurgerFestSave BurgerFest();       // events/fest/burgerfest/BurgerFestSave.h
    CityOfferSave CityOffer();         // events/cityoffer/CityOfferSave.h
    ChoseOneOfferSave ChoseOneOffer(); // events/choseone/ChoseOneOfferSave.h

    // The world this manager was built for: the coin and profile events go there.
    ecs::World* OwnWorld() const { return world_; }
    // A stored binary date of the record, set to now (and saved) when empty or unreadable;
    // name is the field's name for the log line.
    DateTime DateOrNow(std::string& field, std::string_view name);

private:
    void TimeZoneMigration();

    ecs::World* world_;
    bool retired_ = false;
};

} // namespace Ravi

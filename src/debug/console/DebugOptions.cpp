/*
 * Holds the table of options and maps each name to the state behind it, for reading as text and
 * for changing from text. Apply looks the name up, checks the value by the option's kind, then
 * handles what needs no save before it asks for the running scene's save. Some options only store
 * a value that an action uses later: LevelIndex for SaveLevel and SaveLevelID, IAPID for BuyIAP,
 * time for SetTime, MailData for SetMailData. World and Data look the scene up anew at each call,
 * so nothing here holds on to a scene that has been replaced.
 */
#include "debug/console/DebugOptions.h"

#include "board/level/Level.h"
#include "board/level/LevelDatabase.h"
#include "common/data/DataManager.h"
#include "common/items/ItemsSave.h"
#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "core/RaviDateTime.h"
#include "debug/console/DebugConsole.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/shop/IAPManager.h"
#include "ui/settings/ContactUS.h"

#include <algorithm>
#include <charconv>

namespace debugtools {
namespace {

using K = OptionKind;

// In panel order: by category as listed, then by sort priority (0 after the others).
constexpr DebugOption kOptions[] = {
    {"Level", "LevelIndex", 1, K::Int, 1, 2000},
    {"Level", "LevelID", 1, K::ReadOnlyInt, 1, 2000},
    {"Level", "lastPlayedLevelOverride", 1, K::Flag},
    {"Level", "LevelSuccess", 1, K::Action},
    {"Level", "SaveLevel", 3, K::Action},
    {"Level", "SaveLevelID", 3, K::Action},
    {"Level", "ResetScene", 3, K::Action},
    {"Items", "Money", 1, K::Int},
    {"Items", "Health", 1, K::Int},
    {"IAP", "IAPID", 1, K::Product},
    {"IAP", "BuyIAP", 2, K::Action},
    {"IAP", "ResetIap", 3, K::Action},
    {"Time", "time", 1, K::Text},
    {"Time", "SetTime", 2, K::Action},
    {"Time", "Add5Min", 2, K::Action},
    {"Time", "Add30Min", 2, K::Action},
    {"Time", "Add1Day", 2, K::Action},
    {"Meta", "MetaScrew", 0, K::Int},
    {"Meta", "BuildableIndex", 0, K::Int},
    {"Meta", "CityIndex", 0, K::Int},
    {"Remote", "FirstInterIndex", 0, K::Int},
    {"WinStreak", "UnlockedChestIndex", 1, K::Int},
    {"WinStreak", "UnlockChest", 2, K::Action},
    {"WinStreak", "WinCount", 0, K::Int},
    {"WinStreak", "WinStreakIndex", 0, K::Int},
    {"WinStreak", "ClearWinStreak", 0, K::Action},
    {"BattlePass", "LastUnlockedBattlePassLevel", 0, K::Int},
    {"BattlePass", "WinCountAtCurrentBattlePassLevel", 0, K::Int},
    {"BattlePass", "CollectClear", 0, K::Action},
    {"Bullseye", "BullseyeScore", 0, K::Int},
    {"League", "LeagueScore", 0, K::Int},
    {"Debug", "LogActive", 0, K::Action},
    {"Contact", "MailData", 0, K::Text},
    {"Contact", "SetMailData", 0, K::Action},
};

// Accepts the text only when all of it is one number that fits an int. Empty text, "12a", " 5" and
// "+5" are refused, as from_chars skips no blanks and takes no plus sign.
std::optional<int> ParseInt(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// The position of a main-sequence level as the database hands it out, for its record id.
int LevelIdOf(board::LevelDatabase& db, int playerLevel) {
    bool inLoop = false;
    // A null level, or one of another type than SceneLevel, fails the cast and gives id 0.
    const auto* level = dynamic_cast<const board::SceneLevel*>(db.GetLevel(playerLevel, inLoop));
    return level ? level->id : 0;
}

} // namespace

DebugOptions& DebugOptions::Current() {
    static DebugOptions options;
    return options;
}

DebugOptions::DebugOptions() = default;

std::span<const DebugOption> DebugOptions::Options() const {
    return kOptions;
}

// Compares exact names, case included: "money" does not find "Money". The result points into the
// constant table, so it stays valid for the whole run.
const DebugOption* DebugOptions::Find(std::string_view name) const {
    for (const DebugOption& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

// A world already disposed counts as none, so callers need only a null check.
ecs::World* DebugOptions::World() const {
    ecs::World* w = ecs::World::Default();
    return w && !w->disposed() ? w : nullptr;
}

// Finds the save manager among the world's injections by its type. The check for injections comes
// before the lookup, and a missing manager comes out as null. The pointer belongs to the scene:
// fetch it again after a reload rather than keeping it.
Ravi::DataManager* DebugOptions::Data() const {
    ecs::World* w = World();
    if (!w || !Ravi::Ecs::RaviInject::HasWorldInjections(*w)) return nullptr;
    return dynamic_cast<Ravi::DataManager*>(
        Ravi::Ecs::RaviInject::GetWorldInjections(*w).Find(std::type_index(typeid(Ravi::DataManager))));
}

// Names above the check for d can be read without a scene. Those below it give empty text when
// there is no save, which the panel shows as "(no scene)" for whole numbers.
std::string DebugOptions::Value(std::string_view name) const {
    Ravi::DataManager* dm = Data();
    const Ravi::Data* d = dm ? &dm->GameData : nullptr;
    if (name == "LevelIndex") return std::to_string(levelIndex);
    if (name == "lastPlayedLevelOverride") return lastPlayedLevelOverride ? "true" : "false";
    if (name == "IAPID") return std::string(services::ProductName(iapProductID));
    // Until a time is stored, the running clock is shown; afterwards the stored text is, even
    // while the clock moves on.
    if (name == "time") return time.empty() ? Ravi::RaviDateTime::Now().ToInvariantString() : time;
    if (name == "UnlockedChestIndex") return std::to_string(unlockedChestIndex);
    if (name == "MailData") return mailData;
    if (name == "FirstInterIndex") return std::to_string(Ravi::RemoteManager::FirstInterstitialLevel());
    if (!d) return {};
    if (name == "LevelID") {
        ecs::World* w = World();
        auto* db = w ? dynamic_cast<board::LevelDatabase*>(Ravi::Ecs::RaviInject::GetWorldInjections(*w).Find(
                           std::type_index(typeid(board::LevelDatabase))))
                     : nullptr;
        // The save holds the player's level number; the database turns it into the record id.
        // Without a database the text is empty.
        return db ? std::to_string(LevelIdOf(*db, d->level)) : std::string();
    }
    if (name == "Money") return std::to_string(d->money);
    if (name == "Health") {
        int amount = 0;
        std::string text;
        // Lives are read through the item store, not from a field of the save as money is; only
        // the number it fills in is used here.
        dm->Items().GetItemAmount(Ravi::ItemType::Health, amount, text);
        return std::to_string(amount);
    }
    if (name == "MetaScrew") return std::to_string(d->metaScrewAmount);
    if (name == "BuildableIndex") return std::to_string(d->metaData.currentBuildableIndex);
    if (name == "CityIndex") return std::to_string(d->metaData.currentCityIndex);
    if (name == "WinCount") return std::to_string(d->winStreakData.winCount);
    if (name == "WinStreakIndex") return std::to_string(d->winStreakData.winStreakIndex);
    if (name == "LastUnlockedBattlePassLevel")
        return std::to_string(d->battlePassData.lastUnlockedBattlePassLevel);
    if (name == "WinCountAtCurrentBattlePassLevel")
        return std::to_string(d->battlePassData.winCountAtCurrentBattlePassLevel);
    if (name == "BullseyeScore") return std::to_string(d->bullseyeData.UserScore());
    if (name == "LeagueScore") return std::to_string(d->leaguesData.UserScore());
    // Actions end here, as do names that match nothing.
    return {};
}

// Checks run from general to particular: unknown name, value against kind, then the branch of the
// option itself. A false result before a branch assigns anything leaves the option as it was.
bool DebugOptions::Apply(std::string_view name, std::string_view value) {
    const DebugOption* option = Find(name);
    const std::string who = "DebugOptions: " + std::string(name);
    if (!option) {
        engine::Log::Error("DebugOptions: no option named '" + std::string(name) + "'");
        return false;
    }
    // Filled for Int options only. The branches below read *number without a check, so a name that
    // uses it must be of kind Int in the table.
    std::optional<int> number;
    if (option->kind == K::Int) {
        number = ParseInt(value);
        // The range counts only when min is below max: LevelIndex refuses 0 and 2001, while Money,
        // with both at 0, takes any int.
        if (!number || (option->min < option->max && (*number < option->min || *number > option->max))) {
            engine::Log::Error(who + " takes a whole number" +
                               (option->min < option->max ? " from " + std::to_string(option->min) + " to " +
                                                                std::to_string(option->max)
                                                          : std::string()) +
                               ", not '" + std::string(value) + "'");
            return false;
        }
    }
    if (option->kind == K::ReadOnlyInt) {
        engine::Log::Error(who + " is read only");
        return false;
    }
    // Every change is told in one line with its new value.
    if (option->kind != K::Action) engine::Log::Info(who + " = " + std::string(value));

    // The options of their own, which need no scene.
    if (name == "LevelIndex") return levelIndex = *number, true;
    // The comma operator stores the value first, then makes the return value true.
    if (name == "UnlockedChestIndex") return unlockedChestIndex = *number, true;
    if (name == "lastPlayedLevelOverride") {
        if (value != "true" && value != "false") {
            engine::Log::Error(who + " takes true or false");
            return false;
        }
        lastPlayedLevelOverride = value == "true";
        return true;
    }
    if (name == "IAPID") {
        const auto id = services::ParseProductId(value);
        if (!id) {
            engine::Log::Error(who + ": no product named '" + std::string(value) + "'");
            return false;
        }
        iapProductID = *id;
        return true;
    }
    // Stored as given; whether it is a time is checked only when SetTime runs.
    if (name == "time") return time = std::string(value), true;
    if (name == "MailData") return mailData = std::string(value), true;
    if (name == "FirstInterIndex") {
        Ravi::RemoteManager::SetFirstInterstitialLevel(*number);
        return true;
    }
    // Only switches logging on; the value is ignored.
    if (name == "LogActive") {
        engine::Log::SetEnabled(true);
        return true;
    }
    if (name == "SetTime" || name == "Add5Min" || name == "Add30Min" || name == "Add1Day") {
        // The Add actions start from the running clock, not from the stored text, and then
        // overwrite that text: at 14:58 Add5Min stores 15:03. SetTime uses the stored text as it
        // is.
        if (name != "SetTime") {
            const Ravi::TimeSpan step = name == "Add5Min"    ? Ravi::TimeSpan::FromMinutes(5)
                                        : name == "Add30Min" ? Ravi::TimeSpan::FromMinutes(30)
                                                             : Ravi::TimeSpan::FromDays(1);
            time = (Ravi::RaviDateTime::Now() + step).ToInvariantString();
        }
        // Parsed before the clock is touched, so a text that is no time leaves the clock alone.
        if (!Ravi::DateTime::ParseInvariant(time)) {
            engine::Log::Error(who + ": '" + time + "' is not a time");
            return false;
        }
        Ravi::RaviDateTime::TestLocalTime(time);
        engine::Log::Info("DebugOptions: time = " + time);
        return true;
    }
    // Grants the product last chosen with IAPID and passes the store's answer on.
    if (name == "BuyIAP") return IAPManager::GetInstance().GrantTestPurchase(iapProductID);
    if (name == "ResetScene") {
        if (!reloadScene) return false;
        reloadScene();
        // The panel opens again over the new scene, locked: the entry code is asked again.
        if (DebugConsole::Instance().IsOpen()) DebugConsole::Instance().Open(true);
        return true;
    }
    if (name == "SetMailData") {
        // Unpacked before anything is retired or written, so a refused block leaves the present
        // save in use.
        const auto mail = ui::ContactUS::MailUnzip(mailData);
        if (!mail) {
            engine::Log::Error(who + ": the mail's data block is refused");
            return false;
        }
        // Written as the save, then the scene starts again at once on it: the running scene's
        // copy must never save over the import.
        if (Ravi::DataManager* running = Data()) running->Retire();
        // Written under the save manager's own key and flushed before the reload, so the new scene
        // starts after the import is in the store.
        engine::CurrentPreferenceStore().SetString(std::string(Ravi::DataManager::Key), mail->GameData);
        engine::CurrentPreferenceStore().Flush();
        engine::Log::Info("DebugOptions: the mail's save is written; the scene starts again");
        // The import counts as done even when no reload is set, unlike ResetScene, which has
        // nothing else to do and returns false.
        if (reloadScene) reloadScene();
        return true;
    }

    // The rest change the running scene's save.
    Ravi::DataManager* dm = Data();
    // Past this check World() is not null either, since Data() finds a manager only through a live
    // world; the branches below dereference it on that ground.
    if (!dm) {
        engine::Log::Error(who + " needs a running scene with a save");
        return false;
    }
    Ravi::Data& d = dm->GameData;
    // Sets the level and, with the override on, the count of levels played to match: level 50
    // gives 49. With it off the count stays. It does not save, so each caller must.
    const auto setLevel = [&](int level) {
        d.level = level;
        if (lastPlayedLevelOverride) d.lastPlayedLevelCount = level - 1;
    };
    if (name == "LevelSuccess") {
        // Sends the event only; nothing in the save is changed here.
        Ravi::Ecs::SendEvent(*World(), Game::ManagerSystem::LevelSuccessEvent{});
        return true;
    }
    if (name == "SaveLevel") {
        setLevel(levelIndex);
        dm->Save();
        return true;
    }
    if (name == "SaveLevelID") {
        // Unlike SaveLevel, which takes levelIndex as the level number, this takes it as a record
        // id and searches for its position.
        auto* db =
            dynamic_cast<board::LevelDatabase*>(Ravi::Ecs::RaviInject::GetWorldInjections(*World()).Find(
                std::type_index(typeid(board::LevelDatabase))));
        if (!db) {
            engine::Log::Error(who + " needs the level database of the game scene");
            return false;
        }
        // Every record with the id counts; the last one found stays.
        for (std::size_t i = 0; i < db->levelList.size(); ++i) {
            const auto* level = dynamic_cast<const board::SceneLevel*>(db->levelList[i].get());
            if (!level || level->id != levelIndex) continue;
            // List positions count from 0 and levels from 1, so a match at position 41 sets level
            // 42.
            setLevel(static_cast<int>(i) + 1);
            dm->Save();
            engine::Log::Info("Level Found");
        }
        return true;
    }
    if (name == "Money" || name == "Health") {
        const Ravi::ItemType type = name == "Money" ? Ravi::ItemType::Coin : Ravi::ItemType::Health;
        // The item store takes changes, not totals, so the difference is added: from 120 coins,
        // 500 adds 380 and 50 adds -70. An equal amount makes no call.
        const int now = ParseInt(Value(name)).value_or(0);
        if (*number != now) dm->Items().AddItem(type, *number - now, "Debug");
        return true;
    }
    if (name == "ResetIap") {
        // Clears both the ad removal and the list of permanent purchases, then saves them
        // together.
        d.removeAds = false;
        d.purchasedPermanentIdList.clear();
        dm->Save();
        return true;
    }
    if (name == "UnlockChest") {
        d.winStreakData.unlockedLevels.push_back(unlockedChestIndex);
        dm->Save();
        return true;
    }
    if (name == "ClearWinStreak") {
        // Resets the whole streak record, so chests added by UnlockChest go too, along with the
        // win count and streak index.
        d.winStreakData = {};
        dm->Save();
        return true;
    }
    if (name == "CollectClear") {
        // Only the record of collected rewards is emptied, on both passes; the level reached and
        // its win count stay.
        d.battlePassData.collectedFreePassLevelIndexes.clear();
        d.battlePassData.collectedGoldenPassLevelIndexes.clear();
        dm->Save();
        return true;
    }
    if (name == "BullseyeScore" || name == "LeagueScore") {
        // Points at the player's own row in the chosen board. It stays null when the player has no
        // row, and no row is made for them.
        int* score = nullptr;
        if (name == "BullseyeScore") {
            if (auto* row = Ravi::FindUser(d.bullseyeData.userScores, Ravi::kPlayerUserId))
                score = &row->score;
        } else if (auto* row = Ravi::FindUser(d.leaguesData.userScores, Ravi::kPlayerUserId)) {
            score = &row->score;
        }
        if (!score) {
            engine::Log::Error(who + ": the board has no player row (not joined)");
            return false;
        }
        *score = *number;
        dm->Save();
        return true;
    }
    // The remaining Int options are plain fields of the save. A new one of this sort needs an
    // entry here as well as in the table and in Value; without it, Apply returns false below.
    int* field = name == "MetaScrew"                     ? &d.metaScrewAmount
                 : name == "BuildableIndex"              ? &d.metaData.currentBuildableIndex
                 : name == "CityIndex"                   ? &d.metaData.currentCityIndex
                 : name == "WinCount"                    ? &d.winStreakData.winCount
                 : name == "WinStreakIndex"              ? &d.winStreakData.winStreakIndex
                 : name == "LastUnlockedBattlePassLevel" ? &d.battlePassData.lastUnlockedBattlePassLevel
                 : name == "WinCountAtCurrentBattlePassLevel"
                     ? &d.battlePassData.winCountAtCurrentBattlePassLevel
                     : nullptr;
    if (!field) return false;
    *field = *number;
    // Saved at once, so the change outlasts a scene reload.
    dm->Save();
    return true;
}

} // namespace debugtools

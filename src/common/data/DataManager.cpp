#include "common/data/DataManager.h"

#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace Ravi {
namespace {

// v in at least `width` digits, built by hand so no locale is involved.
std::string Digits(int v, std::size_t width) {
    std::string text = std::to_string(v);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// The game clock's UTC time as "20240501T220409Z": it sorts as it runs.
std::string UtcStamp() {
    const DateTime utc = RaviDateTime::Now() - RaviDateTime::Offset;
    return Digits(utc.Year(), 4) + Digits(utc.Month(), 2) + Digits(utc.Day(), 2) + "T" +
           Digits(utc.Hour(), 2) + Digits(utc.Minute(), 2) + Digits(utc.Second(), 2) + "Z";
}

// A kept save's place in time: its stamp, then its number within that second.
std::pair<std::string_view, int> KeptOrder(std::string_view key) {
    key.remove_prefix(std::min(key.size(), DataManager::CorruptKeyPrefix.size()));
    const std::size_t dot = key.find('.');
    int n = 1;
    if (dot != std::string_view::npos) std::from_chars(key.data() + dot + 1, key.data() + key.size(), n);
    return {key.substr(0, dot), n};
}

// Keeps an unreadable save text under a key of its own and drops the oldest beyond the
// limit; the key it is kept under, empty when the store refused it.
std::string KeepAside(engine::PreferenceStore& store, const std::string& text) {
    std::vector<std::string> kept = DataManager::CorruptSaveKeys();
    // Every scene reloads the save: the same unreadable text is kept once.
    for (const std::string& key : kept)
        if (store.Find(key) == text) return key;
    const std::string base = std::string(DataManager::CorruptKeyPrefix) + UtcStamp();
    std::string key = base;
    for (int n = 2; store.HasKey(key); ++n)
        key = base + "." + std::to_string(n);
    if (!store.SetString(key, text)) return {};
    // The new one stays even when the clock ran back behind an older one.
    for (std::size_t i = 0; kept.size() - i + 1 > DataManager::KeptCorruptSaves; ++i)
        if (!store.DeleteKey(kept[i]))
            engine::Log::Error("DataManager: could not drop the old save " + kept[i]);
    return key;
}

} // namespace

DataManager::DataManager(ecs::World& world, bool tempWrite) : world_(&world) {
    Load();
    if (tempWrite) Items().TempToItem();
}

// ---- persistence ------------------------------------------------------------------------------

bool DataManager::Save() {
    if (retired_) {
        engine::Log::Info("DataManager: this copy was replaced by an imported save; save not written");
        return false;
    }
    if (world_->disposed()) {
        engine::Log::Warning("DataManager: world \"" + world_->name() + "\" is disposed; save not written");
        return false;
    }
    // One flag for the process: the record the store refused lives on in the store (every scene
    // reads it back) and goes out whole with the next save that gets through, or at exit.
    static bool failing = false;
    if (engine::CurrentPreferenceStore().SetString(Key, SaveToJson(GameData))) {
        if (failing) engine::Log::Report("DataManager: the save is written again; no progress was lost");
        failing = false;
        return true;
    }
    // Every change saves: a store that keeps refusing is worth one line, not one per change.
    if (failing)
        engine::Log::Error("DataManager: the save could not be written again");
    else
        engine::Log::Report("DataManager: the save is failing (--log tells why); the game goes on, keeps "
                            "the progress and writes it at every save and at exit until it gets through");
    failing = true;
    return false;
}

void DataManager::Load() {
    auto& store = engine::CurrentPreferenceStore();
    const std::string text = store.GetString(Key);
    std::optional<Data> loaded;
    if (!text.empty()) {
        auto parsed = ParseSave(text);
        if (parsed.data && !parsed.mended.empty()) {
            // The stored text holds what the record lost; it is kept before the first write.
            std::string fields;
            for (const std::string& path : parsed.mended)
                fields += (fields.empty() ? "" : ", ") + path;
            const std::string kept = KeepAside(store, text);
            engine::Log::Report(
                "DataManager: the save's " + fields +
                " held a value of the wrong kind or out of range and now reads as the "
                "default or the nearest value in range; " +
                (kept.empty() ? "the save could not be kept aside" : "the save is kept under " + kept));
            loaded = std::move(parsed.data);
        } else if (parsed.data) {
            loaded = std::move(parsed.data);
        } else {
            // Kept aside so the progress can still be recovered by hand; "Save" itself stays
            // untouched until this scene's first save. The parser's words may quote the text,
            // so they go to the log only.
            engine::Log::Error("DataManager: save unreadable: " + parsed.error);
            const std::string kept = KeepAside(store, text);
            engine::Log::Report("DataManager: the save is unreadable; " +
                                (kept.empty() ? "it could not be kept aside" : "kept it under " + kept) +
                                " and started from a new record (--log tells why)");
        }
    }

    if (loaded) {
        GameData = std::move(*loaded);
        TimeZoneMigration();
    } else {
        GameData = Data{};
        GameData.timeZoneMigrated = true;
        GameData.installDateTime = RaviDateTime::Now().ToInvariantString();
        GameData.setInstallDateTime = true;
    }

    if (!GameData.setInstallDateTime) {
        GameData.installDateTime = (RaviDateTime::Now() - TimeSpan::FromDays(5)).ToInvariantString();
        GameData.setInstallDateTime = true;
    }

    // Amounts past the end of typeList belong to no power-up; a type listed later would
    // inherit one of them.
    auto& power = GameData.powerUpData;
    if (power.amountList.size() > power.typeList.size()) {
        engine::Log::Warning(
            "DataManager: powerUpData.amountList longer than typeList; extra amounts dropped");
        power.amountList.resize(power.typeList.size());
    }
    for (int& pending : GameData.tempItemData) {
        if (pending < 0) {
            engine::Log::Warning("DataManager: negative pending grant in tempItemData; set to 0");
            pending = 0;
        }
    }
}

std::vector<std::string> DataManager::CorruptSaveKeys() {
    std::vector<std::string> keys = engine::CurrentPreferenceStore().KeysWithPrefix(CorruptKeyPrefix);
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return KeptOrder(a) < KeptOrder(b); });
    return keys;
}

int DataManager::GetLevelFromJsonImmediate() {
    const std::string text = engine::CurrentPreferenceStore().GetString(Key);
    if (text.empty()) return 0;
    auto parsed = ParseSave(text);
    if (!parsed.data) {
        engine::Log::Error("DataManager: save unreadable (" + parsed.error + "); level 0");
        return 0;
    }
    return parsed.data->level;
}

// Old saves kept the two binary dates in device local time; the game clock runs at UTC-5.
void DataManager::TimeZoneMigration() {
    if (GameData.timeZoneMigrated) return;
    GameData.timeZoneMigrated = true;
    const DateTime utcNow = DateTime::UtcNow();
    const TimeSpan shift = -DeviceZoneOffset(utcNow.Ticks()) + RaviDateTime::Offset;
    for (std::string* field : {&GameData.lastHealthRewardedDate, &GameData.infiniteHealthFinishDate}) {
        if (field->empty()) continue;
        if (const auto t = SaveOps::ParseBinaryDate(*field))
            *field = SaveOps::BinaryDateText(*t + shift);
        else
            engine::Log::Warning("DataManager: stored date \"" + *field + "\" unreadable; not migrated");
    }
    Save();
}

DateTime DataManager::DateOrNow(std::string& field, std::string_view name) {
    if (!field.empty()) {
        if (const auto t = SaveOps::ParseBinaryDate(field)) return *t;
        engine::Log::Warning("DataManager: " + std::string(name) + " \"" + field +
                             "\" unreadable; set to now");
    }
    const DateTime now = RaviDateTime::Now();
    field = SaveOps::BinaryDateText(now);
    Save();
    return now;
}

} // namespace Ravi

#include "engine/PreferenceStore.h"

#include "engine/Paths.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::string Quote(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_TRANSIENT);
}

template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

template <class T> std::string FormatNumber(T value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

// UTC "20240131T235959Z", built by hand so no locale is involved.
std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss hms{now - day};
    auto two = [](unsigned v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    return FormatNumber(int(ymd.year())) + two(unsigned(ymd.month())) + two(unsigned(ymd.day())) + "T" +
           two(unsigned(hms.hours().count())) + two(unsigned(hms.minutes().count())) +
           two(unsigned(hms.seconds().count())) + "Z";
}

// The main file and the journal files SQLite keeps beside it travel together.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

// Moves a bad database out of the way without deleting anything the player might still need.
bool MoveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n)
        target = base + "-" + FormatNumber(n);
    for (const char* suffix : kCompanions) {
        const fs::path from = path.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::Error("preferences: could not move " + from.string() + " aside: " + ec.message());
            return false;
        }
    }
    Log::Report("preferences: " + path.string() + " is not a readable database; moved it to " + target +
                " and started a fresh one");
    return true;
}

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto text = Find(key);
    if (!text) return defaultValue;
    if (auto value = ParseNumber<int>(*text)) return *value;
    Log::Warning("preferences: " + Quote(key) + " holds '" + *text + "', not an int");
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto text = Find(key);
    if (!text) return defaultValue;
    if (auto value = ParseNumber<float>(*text)) return *value;
    Log::Warning("preferences: " + Quote(key) + " holds '" + *text + "', not a float");
    return defaultValue;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return SetString(key, FormatNumber(value));
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return SetString(key, FormatNumber(value));
}

std::optional<std::string> MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

std::vector<std::string> MemoryPreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->path_ = dataDir / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) Log::Error("preferences: could not create " + dataDir.string() + ": " + ec.message());

    OpenResult result = store->OpenFile(store->path_.string());
    if (result == OpenResult::Corrupt && MoveAside(store->path_))
        result = store->OpenFile(store->path_.string());
    if (result == OpenResult::Ok) {
        store->persistent_ = true;
        return store;
    }
    // The file is left exactly as it was; this run simply cannot keep anything.
    Log::Report("preferences: could not open " + store->path_.string() +
                "; this run keeps its preferences in memory only and they will be lost on exit");
    if (store->OpenFile(":memory:") != OpenResult::Ok)
        Log::Error("preferences: no in-memory database either");
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

void SqlitePreferenceStore::Close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(keysFrom_);
    select_ = upsert_ = delete_ = keysFrom_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(const std::string& name) {
    Close();
    auto fail = [&](int code, const std::string& what) {
        const bool corrupt = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        Log::Error("preferences: " + what + " failed on " + name + ": " +
                   (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        Close();
        return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(db_, 2000);

    // WAL with a full sync makes every commit durable when it returns; a torn write is
    // discarded on the next open, leaving the previous value.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL,"
                        " value TEXT NOT NULL) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, "set-up");

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "check");
    rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) return fail(rc == SQLITE_ROW ? SQLITE_CORRUPT : rc, "integrity check");

    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM preferences WHERE key = ?1"},
        {&upsert_, "INSERT INTO preferences(key, value) VALUES(?1, ?2)"
                   " ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM preferences WHERE key = ?1"},
        // Keys sort bytewise, so those with a prefix follow it in one run.
        {&keysFrom_, "SELECT key FROM preferences WHERE key >= ?1 ORDER BY key"},
    };
    for (auto& s : statements) {
        // A table of the same name but another shape counts as a damaged file.
        if ((rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) !=
            SQLITE_OK)
            return fail(rc == SQLITE_ERROR ? SQLITE_CORRUPT : rc, "prepare");
    }
    return OpenResult::Ok;
}

std::optional<std::string> SqlitePreferenceStore::Find(std::string_view key) const {
    if (!select_) return std::nullopt;
    BindText(select_, 1, key);
    std::optional<std::string> value;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        value.emplace(text ? text : "", size_t(sqlite3_column_bytes(select_, 0)));
    } else if (rc != SQLITE_DONE) {
        Log::Error("preferences: reading " + Quote(key) + " failed: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) return false;
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
        Log::Error("preferences: writing " + Quote(key) + " failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_) return false;
    BindText(delete_, 1, key);
    const int rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE)
        Log::Error("preferences: deleting " + Quote(key) + " failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    return rc == SQLITE_DONE;
}

std::vector<std::string> SqlitePreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    if (!keysFrom_) return keys;
    BindText(keysFrom_, 1, prefix);
    int rc = SQLITE_DONE;
    while ((rc = sqlite3_step(keysFrom_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keysFrom_, 0));
        std::string key(text ? text : "", size_t(sqlite3_column_bytes(keysFrom_, 0)));
        if (!key.starts_with(prefix)) {
            rc = SQLITE_DONE;
            break;
        }
        keys.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: listing the keys from " + Quote(prefix) + " failed: " + sqlite3_errmsg(db_));
        keys.clear();
    }
    sqlite3_reset(keysFrom_);
    sqlite3_clear_bindings(keysFrom_);
    return keys;
}

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "knotrush";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "knotrush";
    Log::Warning("preferences: neither XDG_DATA_HOME nor HOME is set; using ./knotrush-data");
    return "knotrush-data";
}

PreferenceStore& CurrentPreferenceStore() {
    auto& slot = CurrentSlot();
    if (!slot) {
        const std::filesystem::path dir = Paths::DataDir();
        Log::Info("preferences: no store set, opening the one in " + dir.string());
        slot = SqlitePreferenceStore::Open(dir);
    }
    return *slot;
}

std::unique_ptr<PreferenceStore> SetCurrentPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    std::swap(CurrentSlot(), store);
    return store;
}

} // namespace engine

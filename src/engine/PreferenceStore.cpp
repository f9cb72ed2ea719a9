/*
 * Implements a key to text store in three ways: in a map, as a layer of changes over another
 * store, and in an SQLite file with memory to fall back on. The typed getters and setters go
 * through Find and SetString, so numbers are plain text in each of them. In the SQLite store a
 * write first lets TryToWriteAgain reopen the file and send what waits in unsaved_, and reads look
 * at unsaved_ before the file or the snapshot in memory_. CurrentPreferenceStore hands out the
 * process-wide store and opens the SQLite one on first use if none was installed.
 */
#include "engine/PreferenceStore.h"

#include "engine/DeviceClock.h"
#include "engine/Paths.h"
#include "engine/PrivateFiles.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string Quote(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the view only has to live for this call.
    // The length is passed because a view need not end in a zero byte.
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_TRANSIENT);
}

// SQLite reads the path of a file: URI percent-decoded, and a '?' or '#' in it would start the
// query or fragment; everything beyond the unreserved characters and '/' is sent encoded.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // An absolute path gets an empty authority so that a path starting "//" is not read as a host.
    std::string uri = file.is_absolute() ? "file://" : "file:";
    // The bytes are taken as unsigned: isalnum is undefined for negative values, and c >> 4 below
    // must stay within 0 to 15 to index kHex.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// Accepts the text only when the whole of it is a number in range for T. Empty text, a leading
// space, "12x" (the parse stops at the x, before end) and an int that overflows all give nullopt.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// to_chars ignores the locale and, for a float, writes the shortest text that parses back to the
// same value, so ParseNumber undoes this exactly.
template <class T> std::string FormatNumber(T value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

// UTC "20240131T235959Z", built by hand so no locale is involved.
std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(DeviceClock::Now());
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss hms{now - day};
    // Pads to two digits, 7 giving "07"; it holds only for values below 100, which months, days,
    // hours, minutes and seconds are.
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
    // One target name is chosen for the whole set, so that the moved journals still match the
    // moved database and SQLite can pair them up.
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // A second bad file within the same second gets "-2", the next "-3", so an earlier one is not
    // overwritten by the rename.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = base + "-" + FormatNumber(n);
    for (const char* suffix : kCompanions) {
        const fs::path from = path.string() + suffix;
        // Journals often do not exist; a missing one is no failure.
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

// Keys, as changed by a map of key -> new value (none: deleted), among those with prefix.
std::vector<std::string>
WithChanges(std::set<std::string, std::less<>> keys,
            const std::map<std::string, std::optional<std::string>, std::less<>>& changes,
            std::string_view prefix) {
    // Map order puts the keys with this prefix in one run, starting at lower_bound. With keys {a1,
    // a2}, changes {a2: none, a3: "x"} and prefix "a", the result is {a1, a3}.
    for (auto it = changes.lower_bound(prefix); it != changes.end() && it->first.starts_with(prefix); ++it) {
        if (it->second)
            keys.insert(it->first);
        else
            keys.erase(it->first);
    }
    return {keys.begin(), keys.end()};
}

// The static is built on the first call, so the slot is ready whatever order other statics are
// initialised in. It starts out null.
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

// The default covers both an absent key and text that is not an int. A float stored as "1.5" is
// refused here because ".5" is left over, while 2.0f is stored as "2" and reads back as 2.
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

// Deleting an absent key succeeds too, since the key is gone either way.
bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

std::vector<std::string> MemoryPreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The loop stops at the first key without the prefix; the map's order means none can follow
    // after it.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

ScratchPreferenceStore::ScratchPreferenceStore(std::unique_ptr<PreferenceStore> base)
    : base_(std::move(base)) {}

std::optional<std::string> ScratchPreferenceStore::Find(std::string_view key) const {
    const auto it = changes_.find(key);
    // A key deleted here holds nullopt, and returning that hides the base's value. Only a key with
    // no entry at all falls through to the base, which may be null.
    if (it != changes_.end()) return it->second;
    return base_ ? base_->Find(key) : std::nullopt;
}

bool ScratchPreferenceStore::SetString(std::string_view key, std::string_view value) {
    changes_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool ScratchPreferenceStore::DeleteKey(std::string_view key) {
    // The deletion is recorded rather than the entry erased; erasing it would let the base's old
    // value show through again.
    changes_.insert_or_assign(std::string(key), std::nullopt);
    return true;
}

std::vector<std::string> ScratchPreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    // The store below, as changed here: keys set here join it, keys deleted here leave it.
    std::set<std::string, std::less<>> keys;
    if (base_)
        for (std::string& k : base_->KeysWithPrefix(prefix))
            keys.insert(std::move(k));
    return WithChanges(std::move(keys), changes_, prefix);
}

// Always returns a store, whatever state the disk is in. A corrupt file is moved aside and the
// open tried once more; any result but Ok after that leaves persistent_ false, so reads come from
// memory_ and writes keep trying the file.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->path_ = dataDir / kFileName;
    // A failure here is only logged: the folder may be usable all the same, and OpenFile below
    // decides.
    if (const std::string error = PrivateFiles::MakeFolder(dataDir); !error.empty())
        Log::Error("preferences: " + error);

    OpenResult result = store->OpenFile(store->path_.string());
    // Only a Corrupt result moves the file. A Failed one, such as a locked or read-only database,
    // may hold good data and stays in place.
    if (result == OpenResult::Corrupt && MoveAside(store->path_))
        result = store->OpenFile(store->path_.string());
    if (result == OpenResult::Ok) {
        store->persistent_ = true;
        return store;
    }
    // The file is left exactly as it was; what it holds still plays.
    store->retryFile_ = true;
    if (store->ReadSnapshot())
        Log::Report("preferences: cannot write " + store->path_.string() +
                    "; playing from the progress it holds, but this run's progress cannot be saved "
                    "until it can be written (--log tells why)");
    else
        Log::Report("preferences: could not open " + store->path_.string() +
                    "; this run keeps its preferences in memory only and they will be lost on exit");
    return store;
}

// Fills memory_ from the file and returns true only if every row was read. The rows gather in a
// local map first, so a read that breaks off halfway leaves memory_ untouched and the next mode is
// tried.
bool SqlitePreferenceStore::ReadSnapshot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return false;
    // Read-only first; a journal that cannot even be read (a folder in its place) leaves the
    // main file, read as it stands.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = FileUri(path_, mode);
        // With immutable=1 SQLite takes the file as unchanging and skips locks and journals, so
        // changes that are still only in the WAL are not seen in that mode.
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* all = nullptr;
            std::map<std::string, std::string, std::less<>> rows;
            int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &all, nullptr);
            // rc is set back to SQLITE_OK after each row to keep the loop going. It ends holding
            // SQLITE_DONE after the last row or an error code, and a failed prepare skips the loop
            // altogether.
            while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
                // The byte count comes from SQLite, so text with a zero byte inside is kept whole.
                rows.insert_or_assign(std::string(k ? k : "", size_t(sqlite3_column_bytes(all, 0))),
                                      std::string(v ? v : "", size_t(sqlite3_column_bytes(all, 1))));
                rc = SQLITE_OK;
            }
            // This comes before the close because sqlite3_close refuses a connection that still
            // has statements; finalizing a null one does nothing.
            sqlite3_finalize(all);
            if (rc == SQLITE_DONE) {
                sqlite3_close(db);
                memory_ = std::move(rows);
                return true;
            }
            Log::Error(std::string("preferences: reading ") + path_.string() + " (" + mode +
                       ") failed: " + sqlite3_errmsg(db));
        }
        // SQLite usually hands back a handle even when the open fails, and it has to be closed as
        // well.
        sqlite3_close(db);
    }
    return false;
}

// True means that the file is open for writing, not that every waiting change went through.
// Callers therefore still check their own write, and Flush looks at unsaved_ instead.
bool SqlitePreferenceStore::TryToWriteAgain() {
    if (!persistent_) {
        if (!retryFile_ || OpenFile(path_.string()) != OpenResult::Ok) return false;
        persistent_ = true;
        // From here on Find reads the file, so the snapshot is no longer consulted.
        memory_.clear();
        Log::Report("preferences: " + path_.string() + " can be written again");
    }
    // Each waiting change is tried by itself: one that fails stays for the next attempt and does
    // not hold up the others.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        const bool written = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
        it = written ? unsaved_.erase(it) : std::next(it);
    }
    return true;
}

// With nothing waiting it returns at once and does not touch the file, even when the store is not
// persistent.
bool SqlitePreferenceStore::Flush() {
    if (unsaved_.empty()) return true;
    TryToWriteAgain();
    if (unsaved_.empty()) return true;
    Log::Report("preferences: " + std::to_string(unsaved_.size()) +
                " changed value(s) could not be written to " + path_.string() +
                " before exit; they are lost");
    return false;
}

// Closing does not write unsaved_; Flush has to be called earlier for that.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

// Finalizes the statements before closing the connection, which sqlite3_close requires. Null
// handles are ignored and all pointers are reset, so it can run on a store that is half open or
// already closed.
void SqlitePreferenceStore::Close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(keysFrom_);
    select_ = upsert_ = delete_ = keysFrom_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// Brings the store to a fully usable connection with all four statements prepared, or closes
// everything and says why. It starts from a closed state, so it can be called again for a retry.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(const std::string& name) {
    Close();
    auto fail = [&](int code, const std::string& what) {
        // Only these two codes lead Open to move the file aside; everything else counts as Failed
        // and leaves it where it is.
        const bool corrupt = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        Log::Error("preferences: " + what + " failed on " + name + ": " +
                   (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        // The message above is read before this, since it belongs to the connection being closed.
        Close();
        return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
    };
    // The save is the player's only: the file is made 0600 before SQLite sees it (its journals
    // take the file's mode), and one left wider by an older build is narrowed.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // An existing file makes O_EXCL fail, which is the usual case after the first run. The
    // descriptor is needed only to create the file, and SQLite opens it by name below.
    if (fd >= 0) ::close(fd);
    for (const char* suffix : kCompanions)
        if (const std::string error = PrivateFiles::MakePrivate(name + suffix); !error.empty())
            Log::Error("preferences: " + error);
    int rc = sqlite3_open_v2(name.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    // SQLite quietly opens a file it may not write read-only; such a store cannot keep anything.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "open for writing");
    // Waits up to 2000 ms for a lock held by another connection before giving up. It is set before
    // the set-up statements, which may already need the lock.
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
    // quick_check answers with a single row "ok" for a sound database and with rows describing the
    // damage otherwise, so the first row is enough.
    rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    // check is a local that Close does not know about, so it must be finalized before fail can
    // close the connection.
    sqlite3_finalize(check);
    // A row with other text means damage was found and is reported as SQLITE_CORRUPT; without a
    // row the step's own code decides.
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
    // If a later statement fails, those already prepared sit in the members, where Close finalizes
    // them.
    for (auto& s : statements) {
        // A table of the same name but another shape counts as a damaged file.
        if ((rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) !=
            SQLITE_OK)
            return fail(rc == SQLITE_ERROR ? SQLITE_CORRUPT : rc, "prepare");
    }
    return OpenResult::Ok;
}

// Looks in unsaved_ first, since it holds the newest value, then in memory_ or the file, depending
// on persistent_. A read error is logged and looks like an absent key to the caller.
std::optional<std::string> SqlitePreferenceStore::Find(std::string_view key) const {
    // A waiting deletion holds nullopt, which is returned as "absent" even if the file still has
    // the row.
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    if (!persistent_) {
        const auto it = memory_.find(key);
        return it == memory_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    if (!select_) return std::nullopt;
    BindText(select_, 1, key);
    std::optional<std::string> value;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // The text is copied here because SQLite's pointer is no longer valid after the reset
        // below.
        value.emplace(text ? text : "", size_t(sqlite3_column_bytes(select_, 0)));
    } else if (rc != SQLITE_DONE) {
        Log::Error("preferences: reading " + Quote(key) + " failed: " + sqlite3_errmsg(db_));
    }
    // The statement is reused: without a reset the next bind would fail, and a statement left on a
    // row would keep its read transaction open.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

// A value the file refused stays in play for the rest of the run (every later read sees it) and
// is written with the next write that gets through; the caller hears that it is not saved yet.
bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Older waiting changes go out first, then this one, so the newest value for a key is what
    // ends up in the file.
    if (TryToWriteAgain() && WriteRow(key, value)) {
        // An entry for this key that failed again just now would otherwise hide the new value in
        // Find and overwrite it on a later retry.
        if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        return true;
    }
    unsaved_.insert_or_assign(std::string(key), std::string(value));
    return false;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (TryToWriteAgain() && DeleteRow(key)) {
        if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        return true;
    }
    // Remembered as nullopt, so that reads see the key as gone and TryToWriteAgain calls DeleteRow
    // for it later.
    unsaved_.insert_or_assign(std::string(key), std::nullopt);
    return false;
}

// Runs the upsert once, outside any explicit transaction, so SQLite commits it by itself before
// the step returns SQLITE_DONE. It does not touch unsaved_; the callers keep that in step with the
// result.
bool SqlitePreferenceStore::WriteRow(std::string_view key, std::string_view value) {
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

// Deleting a row that does not exist also ends in SQLITE_DONE and so counts as success.
bool SqlitePreferenceStore::DeleteRow(std::string_view key) {
    if (!delete_) return false;
    BindText(delete_, 1, key);
    const int rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE)
        Log::Error("preferences: deleting " + Quote(key) + " failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    return rc == SQLITE_DONE;
}

// Collects the keys from memory_ or the file, then lays the waiting changes over them, so the list
// agrees with what Find returns.
std::vector<std::string> SqlitePreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::set<std::string, std::less<>> keys;
    if (!persistent_) {
        for (auto it = memory_.lower_bound(prefix); it != memory_.end() && it->first.starts_with(prefix);
             ++it)
            keys.insert(it->first);
    } else if (keysFrom_) {
        BindText(keysFrom_, 1, prefix);
        int rc = SQLITE_DONE;
        // With prefix "b" and rows a, b1, b2, c, the query starts at b1 and the loop stops at c.
        while ((rc = sqlite3_step(keysFrom_)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keysFrom_, 0));
            std::string key(text ? text : "", size_t(sqlite3_column_bytes(keysFrom_, 0)));
            if (!key.starts_with(prefix)) {
                // Leaving early is a normal end; without this rc would still be SQLITE_ROW and be
                // logged as an error below.
                rc = SQLITE_DONE;
                break;
            }
            keys.insert(std::move(key));
        }
        if (rc != SQLITE_DONE) {
            Log::Error("preferences: listing the keys from " + Quote(prefix) +
                       " failed: " + sqlite3_errmsg(db_));
            // A list cut short by an error is dropped, so that it cannot pass for the complete set
            // of stored keys.
            keys.clear();
        }
        sqlite3_reset(keysFrom_);
        sqlite3_clear_bindings(keysFrom_);
    }
    return WithChanges(std::move(keys), unsaved_, prefix);
}

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and HOME is tried next.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "knotrush";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "knotrush";
    Log::Warning("preferences: neither XDG_DATA_HOME nor HOME is set; using ./knotrush-data");
    // This is a relative path, so the folder depends on the directory the program was started
    // from.
    return "knotrush-data";
}

// The reference stays valid only as long as the installed store does: after
// SetCurrentPreferenceStore the old store lives on only in the pointer that call returns.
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
    // After the swap store holds the previous one, or null if none was set. Installing null
    // empties the slot, and the next CurrentPreferenceStore call opens the default store again.
    std::swap(CurrentSlot(), store);
    return store;
}

} // namespace engine

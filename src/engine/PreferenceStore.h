#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The device's key -> text store. Ints and floats are kept as culture-independent text, so a
// value written by one typed setter can be read back by any getter that understands it.
// Every setter returns false (and logs) when the value could not be stored.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The stored text, or nothing when the key is absent (or could not be read).
    virtual std::optional<std::string> Find(std::string_view key) const = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // True when the key is gone afterwards, also when it never existed.
    virtual bool DeleteKey(std::string_view key) = 0;
    // Every key that starts with prefix, in byte order (empty when they could not be read).
    virtual std::vector<std::string> KeysWithPrefix(std::string_view prefix) const = 0;
    // Writes what an earlier setter could not (the program calls it before it exits); false
    // when something is still unsaved.
    virtual bool Flush() { return true; }

    bool HasKey(std::string_view key) const { return Find(key).has_value(); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A stored text that is not a number of the asked type gives the default and a log line.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
};

// For tests: nothing leaves the process.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> Find(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// A copy of another store kept in memory: it reads through to the other store until a key is
// set or deleted here, and nothing it is given ever reaches the other store. A run that must
// leave the device's preferences as they were (a level forced from the command line) plays on it.
class ScratchPreferenceStore final : public PreferenceStore {
public:
    explicit ScratchPreferenceStore(std::unique_ptr<PreferenceStore> base);

    std::optional<std::string> Find(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

private:
    std::unique_ptr<PreferenceStore> base_;
    // The keys changed here; an empty value is a deleted key.
    std::map<std::string, std::optional<std::string>, std::less<>> changes_;
};

// One SQLite file in the data dir. Each write is its own durable transaction: once a setter
// returns true the value survives the process being killed, and a write cut short leaves the
// previous value whole. The file and its journals are the player's only (0600), never opened
// through a symbolic link.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";

    // Opens dataDir/preferences.db, creating the dir (0700) and the file as needed. A file that
    // is not a healthy database is moved aside under a timestamped name (never deleted) and a
    // fresh one is started. A file that cannot be opened for writing (a full disk, a read-only
    // file system, a damaged journal) is still read: its values play from memory, every write
    // first tries again to open the file for writing, and until one succeeds the setters
    // return false. IsPersistent() and the error channel say which case holds.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& dataDir);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> Find(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

    bool Flush() override;

    const std::filesystem::path& FilePath() const { return path_; }
    // The file is open for writing (a write may still fail, e.g. on a full disk).
    bool IsPersistent() const { return persistent_; }

private:
    SqlitePreferenceStore() = default;
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult OpenFile(const std::string& name);
    void Close();
    // The file's rows read without writing anything, for a store that cannot write it.
    bool ReadSnapshot();
    // Back to the file when it can be written, with what this run could not write before;
    // false while the file cannot be opened for writing.
    bool TryToWriteAgain();
    bool WriteRow(std::string_view key, std::string_view value);
    bool DeleteRow(std::string_view key);

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* keysFrom_ = nullptr;
    // The file's values while it cannot be opened for writing.
    std::map<std::string, std::string, std::less<>> memory_;
    // What the file refused this run, newest first in every read; no value is a deleted key.
    std::map<std::string, std::optional<std::string>, std::less<>> unsaved_;
    bool retryFile_ = false;
};

// $XDG_DATA_HOME/knotrush when that is an absolute path, else ~/.local/share/knotrush.
std::filesystem::path DefaultDataDir();

// The process-wide store the game uses. The app sets it from --data-dir at start; when nothing
// was set, the first use opens the store in DefaultDataDir().
PreferenceStore& CurrentPreferenceStore();
// Installs a store and returns the previous one (tests put a memory store in and restore).
std::unique_ptr<PreferenceStore> SetCurrentPreferenceStore(std::unique_ptr<PreferenceStore> store);

} // namespace engine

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

// One SQLite file in the data dir. Each write is its own durable transaction: once a setter
// returns true the value survives the process being killed, and a write cut short leaves the
// previous value whole.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";

    // Opens dataDir/preferences.db, creating the dir and the file as needed. A file that is
    // not a healthy database is moved aside under a timestamped name (never deleted) and a
    // fresh one is started. When nothing can be opened at all the store keeps its values in
    // memory only and says so through IsPersistent() and the log.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& dataDir);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> Find(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

    const std::filesystem::path& FilePath() const { return path_; }
    bool IsPersistent() const { return persistent_; }

private:
    SqlitePreferenceStore() = default;
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult OpenFile(const std::string& name);
    void Close();

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* keysFrom_ = nullptr;
};

// $XDG_DATA_HOME/knotrush when that is an absolute path, else ~/.local/share/knotrush.
std::filesystem::path DefaultDataDir();

// The process-wide store the game uses. The app sets it from --data-dir at start; when nothing
// was set, the first use opens the store in DefaultDataDir().
PreferenceStore& CurrentPreferenceStore();
// Installs a store and returns the previous one (tests put a memory store in and restore).
std::unique_ptr<PreferenceStore> SetCurrentPreferenceStore(std::unique_ptr<PreferenceStore> store);

} // namespace engine

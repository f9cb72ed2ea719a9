/*
 * Holds the memory, SQLite and scratch preference stores to one shared contract, then tests the
 * SQLite store against crashes, corrupt files, full disks, read-only places and links. Contract
 * tests run once per StoreKind on a store built in SetUp, while the others open their own in a
 * temporary folder. To learn what reached the disk, a test opens another store on the same folder,
 * because the first may answer with values it could not save. Crash tests write in a forked child
 * that gets killed, and the parent then reopens the file.
 */
#include "engine/PreferenceStore.h"
#include "engine/Log.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::ScratchPreferenceStore;
using engine::SqlitePreferenceStore;

namespace {

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    // mkdtemp replaces the six X characters in place with a unique suffix, so the template has to
    // be a writable string rather than a literal.
    TempDir() {
        std::string tmpl = (fs::path(testing::TempDir()) / "prefs-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    // The error_code overload reports a failed removal through ec instead of throwing, which would
    // end the process from inside a destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects log lines for the lifetime of the object; with the log off only reports arrive.
class LogCapture {
public:
    // The sink holds a pointer to this object, so a capture must stay where it was built and be
    // destroyed before anything else relies on the earlier sink. Captured lines are joined without
    // separators, so tests search the text for fragments.
    explicit LogCapture(bool logOn = true) {
        engine::Log::SetEnabled(logOn);
        previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view t) { text += t; });
    }
    // Puts the earlier sink back before this object goes away. The log is left disabled whatever
    // its state was before the capture.
    ~LogCapture() {
        engine::Log::SetSink(previous_);
        engine::Log::SetEnabled(false);
    }
    std::string text;

private:
    engine::Log::Sink previous_;
};

// Runs body in a child process and SIGKILLs it as soon as it reports (through a pipe) that
// its write returned, plus an optional extra delay so the kill can land mid-write.
void RunAndKill(const std::function<void(int reportFd)>& body, int extraDelayUs = 0) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Parent and child share the pipe from here on. The child holds copies of whatever the parent
    // had open, so bodies open their own store instead of using one from before the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        // A body that returns parks here until the kill, so the child cannot fall through into the
        // rest of the parent's test run.
        for (;;)
            pause();
    }
    // With the parent's write end closed, a child that dies early leaves no writer and read
    // returns 0. Otherwise the parent would block forever on its own open end.
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1) << "child died before reporting";
    if (extraDelayUs > 0) usleep(extraDelayUs);
    kill(child, SIGKILL);
    // Waiting reaps the child and makes sure it is gone before the caller reopens the database.
    // WIFSIGNALED then tells a real kill from a child that ended through _exit.
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status));
}

// Called in the child once its write has returned. If the byte cannot be sent, _exit leaves at
// once without running the exit handlers inherited from the parent.
void Report(int fd) {
    const char byte = 1;
    if (write(fd, &byte, 1) != 1) _exit(2);
}

} // namespace

// Every store keeps the same contract; the scratch copy here has a store of its own below it.
enum class StoreKind { Memory, Sqlite, Scratch };

// Each TEST_P below runs three times, once per kind, with a new directory and store each time, so
// no keys carry over between tests.
class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        switch (GetParam()) {
        case StoreKind::Memory:
            store_ = std::make_unique<MemoryPreferenceStore>();
            break;
        case StoreKind::Sqlite:
            store_ = SqlitePreferenceStore::Open(dir_.path());
            break;
        case StoreKind::Scratch:
            // The scratch store takes ownership of an SQLite store on the same temporary folder,
            // so the contract is also checked with a real file underneath.
            store_ = std::make_unique<ScratchPreferenceStore>(SqlitePreferenceStore::Open(dir_.path()));
            break;
        }
    }
    // Members are destroyed in reverse order, so store_ closes its file before dir_ deletes the
    // folder. Swapping the two declarations would delete the database under an open store.
    TempDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreContract, StringsSetOverwriteAndDelete) {
    PreferenceStore& s = *store_;
    EXPECT_FALSE(s.HasKey("Save"));
    EXPECT_EQ(s.GetString("Save", "none"), "none");
    EXPECT_TRUE(s.SetString("Save", "{\"level\":1}"));
    EXPECT_TRUE(s.SetString("Save", "{\"level\":2}"));
    EXPECT_EQ(s.GetString("Save"), "{\"level\":2}");
    // An empty string is a stored value, not a missing one: HasKey is true and GetString returns
    // "" rather than the default.
    EXPECT_TRUE(s.SetString("empty", ""));
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_TRUE(s.DeleteKey("Save"));
    EXPECT_FALSE(s.HasKey("Save"));
    // Deleting a key that does not exist counts as success, so the result speaks of the store and
    // not of whether the key was there.
    EXPECT_TRUE(s.DeleteKey("never-there"));
}

TEST_P(PreferenceStoreContract, KeysAndValuesAreDataNotSql) {
    const std::string key = "x'); DROP TABLE preferences; --";
    // The explicit length carries the bytes after the embedded NUL. Built from the literal alone,
    // the string would stop after 21 bytes and the test would miss a store that cuts values at a
    // NUL.
    const std::string value = std::string("line1\nline2 'quoted' \0 after nul", 31);
    ASSERT_TRUE(store_->SetString(key, value));
    EXPECT_EQ(store_->GetString(key), value);
    EXPECT_TRUE(store_->SetString("other", "still works"));
    EXPECT_EQ(store_->GetString("other"), "still works");
}

TEST_P(PreferenceStoreContract, KeysWithAPrefixAreListedInByteOrder) {
    PreferenceStore& s = *store_;
    for (const char* key :
         {"Save.corrupt.2", "Save", "Save.corrupt.10", "Save.corrupt", "Save.corruptX", "T"})
        ASSERT_TRUE(s.SetString(key, "v"));
    // The trailing dot leaves out "Save.corrupt" and "Save.corruptX". Order is by byte and not by
    // number: '1' sorts before '2', so suffix 10 comes ahead of suffix 2.
    EXPECT_EQ(s.KeysWithPrefix("Save.corrupt."),
              (std::vector<std::string>{"Save.corrupt.10", "Save.corrupt.2"}));
    // Five of the six keys start with "Save" and only "T" does not. The empty prefix further down
    // matches all six.
    EXPECT_EQ(s.KeysWithPrefix("Save").size(), 5u);
    EXPECT_TRUE(s.KeysWithPrefix("x'; --").empty());
    EXPECT_EQ(s.KeysWithPrefix("").size(), 6u);
}

TEST_P(PreferenceStoreContract, NumbersRoundTripAsText) {
    PreferenceStore& s = *store_;
    EXPECT_EQ(s.GetInt("LtvManagercv_history", -1), -1);
    EXPECT_EQ(s.GetFloat("LtvManagerltv_storage_key", 0), 0);
    s.SetInt("LtvManagercv_history", -42);
    // The read below compares floats exactly, so the stored text needs enough digits to parse back
    // to the very same float.
    s.SetFloat("LtvManagerltv_storage_key", 0.1f + 0.2f);
    EXPECT_EQ(s.GetInt("LtvManagercv_history"), -42);
    EXPECT_EQ(s.GetFloat("LtvManagerltv_storage_key"), 0.1f + 0.2f);
    // Numbers share one key space with strings: an int written as -42 can be read back as the text
    // "-42".
    EXPECT_EQ(s.GetString("LtvManagercv_history"), "-42");

    LogCapture log;
    s.SetString("walrus_last_level_state", "SUCCESS");
    EXPECT_EQ(s.GetInt("walrus_last_level_state", 7), 7);
    // The whole text has to be a number. "12abc" is not read as 12; the caller's default of 3
    // comes back and the log mentions it.
    s.SetString("trailing", "12abc");
    EXPECT_EQ(s.GetInt("trailing", 3), 3);
    EXPECT_NE(log.text.find("not an int"), std::string::npos);
}

const char* KindName(StoreKind kind) {
    switch (kind) {
    case StoreKind::Memory:
        return "Memory";
    case StoreKind::Sqlite:
        return "Sqlite";
    case StoreKind::Scratch:
        return "Scratch";
    }
    return "Unknown";
}
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages by name instead of as a bare value.
void PrintTo(StoreKind kind, std::ostream* os) {
    *os << KindName(kind);
}
// Supplies the last part of each test name, such as StringsSetOverwriteAndDelete/Sqlite.
// GoogleTest requires these names to be unique and made of letters, digits or underscores.
std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return KindName(info.param);
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreContract,
                         testing::Values(StoreKind::Memory, StoreKind::Sqlite, StoreKind::Scratch),
                         StoreName);

// The scratch copy starts as the store below it and changes only itself.
TEST(ScratchPreferenceStore, ReadsTheStoreBelowAndNeverWritesIt) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, so its file is closed before
    // the scratch store opens the same folder.
    SqlitePreferenceStore::Open(dir.path())->SetString("Save", "{\"level\":4}");
    {
        ScratchPreferenceStore scratch(SqlitePreferenceStore::Open(dir.path()));
        EXPECT_EQ(scratch.GetString("Save"), "{\"level\":4}");
        EXPECT_TRUE(scratch.SetString("Save", "{\"level\":5}"));
        EXPECT_TRUE(scratch.SetString("Save.corrupt", "x"));
        EXPECT_EQ(scratch.GetString("Save"), "{\"level\":5}");
        // The delete has to hide the value underneath as well: the file still holds level 4, yet
        // the scratch store must report no key.
        EXPECT_TRUE(scratch.DeleteKey("Save"));
        EXPECT_FALSE(scratch.HasKey("Save"));
    }
    // Opened only after the scratch store is destroyed, so a write made during its destruction
    // would be noticed too.
    const auto real = SqlitePreferenceStore::Open(dir.path());
    EXPECT_EQ(real->GetString("Save"), "{\"level\":4}");
    EXPECT_FALSE(real->HasKey("Save.corrupt"));
}

TEST(SqlitePreferenceStore, CreatesMissingDirAndKeepsValuesAcrossReopen) {
    TempDir tmp;
    // Neither level exists yet, so Open has to create both folders before it can create the file.
    const fs::path dir = tmp.path() / "nested" / "knotrush";
    {
        auto store = SqlitePreferenceStore::Open(dir);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), dir / SqlitePreferenceStore::kFileName);
        store->SetString("Save", "kept");
    }
    auto store = SqlitePreferenceStore::Open(dir);
    EXPECT_EQ(store->GetString("Save"), "kept");
}

TEST(SqlitePreferenceStore, WriteThatReturnedSurvivesSigkill) {
    TempDir tmp;
    SqlitePreferenceStore::Open(tmp.path())->SetString("Save", "before");
    RunAndKill([&](int fd) {
        auto store = SqlitePreferenceStore::Open(tmp.path());
        // On a failed write the child exits without reporting, so the parent's read gets no byte
        // and the test fails there instead of blaming lost data.
        if (!store->SetString("Save", "after")) _exit(3);
        Report(fd);
    });
    EXPECT_EQ(SqlitePreferenceStore::Open(tmp.path())->GetString("Save"), "after");
}

TEST(SqlitePreferenceStore, WriteCutShortLeavesAWholeValue) {
    TempDir tmp;
    const size_t size = 256 * 1024;
    SqlitePreferenceStore::Open(tmp.path())->SetString("Save", std::string(size, 'a'));
    // The child rewrites a large value over and over; kills at several moments land at
    // different points of a write.
    for (int delayUs : {0, 300, 2000, 7000}) {
        RunAndKill(
            [&](int fd) {
                auto store = SqlitePreferenceStore::Open(tmp.path());
                for (int i = 0;; ++i) {
                    // Values run from 'b' to 'u' and start over, each a single repeated letter.
                    // 'a' is never written here, so it marks the value from before the child
                    // started.
                    store->SetString("Save", std::string(size, char('b' + i % 20)));
                    // Reports once, after the first rewrite has returned. The parent's delay
                    // counts from that moment, while the loop keeps writing until the kill.
                    if (i == 0) Report(fd);
                }
            },
            delayUs);
        const std::string value = SqlitePreferenceStore::Open(tmp.path())->GetString("Save");
        // The size is asserted first because the next checks read value[0]. One repeated letter
        // then proves the value comes from a single write and is not a mix of two.
        ASSERT_EQ(value.size(), size) << "delay " << delayUs;
        EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "delay " << delayUs;
        EXPECT_NE(value[0], 'a') << "the first rewrite had returned before the kill";
    }
}

TEST(SqlitePreferenceStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir tmp;
    const fs::path db = tmp.path() / SqlitePreferenceStore::kFileName;
    const std::string garbage(4096, 'Z');
    // The temporary stream flushes and closes at the end of the statement, so the garbage is
    // complete on disk before Open reads it.
    std::ofstream(db, std::ios::binary) << garbage;

    LogCapture log(false); // a recovery is reported with the log off too
    auto store = SqlitePreferenceStore::Open(tmp.path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetString("Save", "fresh"));

    fs::path aside;
    // The name is matched by its prefix because the rest of it is chosen when the file is moved.
    // The content must match the garbage byte for byte, so the bad file is renamed or copied but
    // not repaired.
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        if (entry.path().filename().string().starts_with("preferences.db.corrupt-")) aside = entry.path();
    ASSERT_FALSE(aside.empty()) << "the bad file must be kept";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    // The report has to name both the original path and the new one, so a player can find the file
    // that was set aside.
    EXPECT_NE(log.text.find(db.string()), std::string::npos);
    EXPECT_NE(log.text.find(aside.string()), std::string::npos);
}

TEST(SqlitePreferenceStore, UnopenablePathFallsBackToMemoryAndTouchesNothing) {
    TempDir tmp;
    // A plain file where the data dir should be: nothing can be created under it.
    const fs::path notADir = tmp.path() / "file";
    std::ofstream(notADir) << "player's file";

    LogCapture log(false); // a recovery is reported with the log off too
    auto store = SqlitePreferenceStore::Open(notADir);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->SetString("Save", "this run only")); // kept, but not saved: the caller hears it
    EXPECT_EQ(store->GetString("Save"), "this run only");
    EXPECT_NE(log.text.find("memory only"), std::string::npos);
    std::ifstream in(notADir);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "player's file");
}

TEST(PreferenceStore, CurrentStoreCanBeSwappedAndRestored) {
    auto mine = std::make_unique<MemoryPreferenceStore>();
    // The raw pointer stays usable after the move, because ownership passes to the current-store
    // slot and returns through back at the end.
    PreferenceStore* raw = mine.get();
    auto previous = engine::SetCurrentPreferenceStore(std::move(mine));
    EXPECT_EQ(&engine::CurrentPreferenceStore(), raw);
    engine::CurrentPreferenceStore().SetString("Save", "x");
    EXPECT_EQ(raw->GetString("Save"), "x");
    auto back = engine::SetCurrentPreferenceStore(std::move(previous));
    EXPECT_EQ(back.get(), raw);
}

TEST(PreferenceStore, DefaultDataDirFollowsXdgThenHome) {
    // Copies the value into a string, since the pointer from getenv may stop being valid once
    // setenv changes the variable. nullopt keeps an unset variable apart from an empty one.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(engine::DefaultDataDir(), fs::path("/data/xdg/knotrush"));
    // A relative XDG_DATA_HOME is passed over and the path is built from HOME, just as when the
    // variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(engine::DefaultDataDir(), fs::path("/home/player/.local/share/knotrush"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DefaultDataDir(), fs::path("/home/player/.local/share/knotrush"));
    // XDG_DATA_HOME is already unset at this point, so it needs restoring only if it had a value.
    // HOME was overwritten and needs both branches.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home)
        setenv("HOME", home->c_str(), 1);
    else
        unsetenv("HOME");
}

namespace {

// Reads through a store of its own, so the answer comes from the file and not from values another
// open store still holds in memory.
std::string StoredInFile(const fs::path& dir) {
    return SqlitePreferenceStore::Open(dir)->GetString("Save");
}

} // namespace

TEST(SqlitePreferenceStore, AValueTheDiskRefusesStaysInPlayAndIsWrittenOnceTheDiskTakesIt) {
    TempDir tmp;
    auto store = SqlitePreferenceStore::Open(tmp.path());
    ASSERT_TRUE(store->SetString("Save", "level 13"));
    {
        // Writes are refused for as long as this object lives. Both values are turned down, and
        // the later one, level 15, is the one that must be kept.
        FullDisk full;
        EXPECT_FALSE(store->SetString("Save", "level 14"));
        EXPECT_FALSE(store->SetString("Save", "level 15"));
    }
    // The next scene reads what was won, although the file still holds the old value.
    EXPECT_EQ(store->GetString("Save"), "level 15");
    // The refused value and the older one in the file share a key, which must be listed once and
    // not twice.
    EXPECT_EQ(store->KeysWithPrefix("Sa"), std::vector<std::string>{"Save"});
    EXPECT_EQ(StoredInFile(tmp.path()), "level 13");
    // Any later write takes the refused ones along.
    EXPECT_TRUE(store->SetString("Unrelated", "x"));
    EXPECT_EQ(StoredInFile(tmp.path()), "level 15");

    {
        FullDisk full;
        EXPECT_FALSE(store->SetString("Save", "level 16"));
    }
    // Flush writes the waiting level 16 without needing another SetString to carry it.
    EXPECT_TRUE(store->Flush()); // at exit
    EXPECT_EQ(StoredInFile(tmp.path()), "level 16");
    {
        // With the disk still refusing, Flush must return false and say so even with the log off,
        // since level 17 would otherwise be lost in silence.
        FullDisk full;
        EXPECT_FALSE(store->SetString("Save", "level 17"));
        LogCapture log(false);
        EXPECT_FALSE(store->Flush());
        EXPECT_NE(log.text.find("could not be written"), std::string::npos);
    }
}

TEST(SqlitePreferenceStore, AFileThatCannotBeOpenedForWritingIsStillReadAndWrittenWhenItCanBe) {
    TempDir tmp;
    SqlitePreferenceStore::Open(tmp.path())->SetString("Save", "level 13");
    // SQLite names its write-ahead journal after the database file with "-wal" appended. A folder
    // of that name blocks the journal while the database itself stays readable.
    const fs::path wal = tmp.path() / (std::string(SqlitePreferenceStore::kFileName) + "-wal");
    fs::create_directory(wal); // a folder where the journal must go

    LogCapture log(false);
    auto store = SqlitePreferenceStore::Open(tmp.path());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetString("Save"), "level 13");
    EXPECT_NE(log.text.find("cannot be saved"), std::string::npos) << log.text;
    EXPECT_FALSE(store->SetString("Save", "level 14"));
    EXPECT_EQ(store->GetString("Save"), "level 14");

    fs::remove(wal);
    // Writing an unrelated key also carries the refused level 14 into the file, which the last
    // line of the test confirms.
    EXPECT_TRUE(store->SetString("Other", "x")); // each write tries the file again
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_NE(log.text.find("can be written again"), std::string::npos);
    store.reset();
    EXPECT_EQ(StoredInFile(tmp.path()), "level 14");
}

// The read-only fallback opens the file by URI, where '?', '#' and '%' mean something.
TEST(SqlitePreferenceStore, TheReadOnlyFallbackReadsAFolderWhoseNameHoldsUriCharacters) {
    // Left unescaped, "what?mode=rw" would end the path at "what" and turn the rest into an
    // option, and "100%25 done" would be decoded to "100% done". Either way a different file would
    // be looked for.
    for (const char* name : {"what?mode=rw", "level#13", "100%25 done", "a?b#c%d", "%zz%"}) {
        SCOPED_TRACE(name);
        TempDir tmp;
        const fs::path dir = tmp.path() / name;
        SqlitePreferenceStore::Open(dir)->SetString("Save", "level 13");
        fs::create_directory(dir / (std::string(SqlitePreferenceStore::kFileName) + "-wal"));

        LogCapture log(false);
        auto store = SqlitePreferenceStore::Open(dir);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetString("Save"), "level 13") << log.text;
        EXPECT_NE(log.text.find("cannot be saved"), std::string::npos) << log.text;
    }
}

TEST(SqlitePreferenceStore, AReadOnlyFileSystemIsStillRead) {
    TempDir tmp;
    const fs::path mnt = tmp.path() / "mnt";
    fs::create_directory(mnt);
    // The user check comes first, so mount is attempted only as root. Elsewhere the test is
    // skipped rather than failed.
    if (geteuid() != 0 || mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "needs root to mount a file system";
    SqlitePreferenceStore::Open(mnt)->SetString("Save", "level 13");
    // The file is created while the mount is writable, and the same mount is then switched to
    // read-only.
    ASSERT_EQ(mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    {
        // The block closes the store before umount, which would fail as busy while a file on the
        // mount is still open.
        auto store = SqlitePreferenceStore::Open(mnt);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetString("Save"), "level 13");
        EXPECT_FALSE(store->SetString("Save", "level 14"));
    }
    umount(mnt.c_str());
}

TEST(SqlitePreferenceStore, TheFileIsThePlayersOnlyAndNeverOpenedThroughALink) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    SqlitePreferenceStore::Open(dir)->SetString("Save", "x");
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // Goes through whatever files the store left in the folder, not just the database, and expects
    // mode 0600 on each.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();

    const fs::path elsewhere = tmp.path() / "elsewhere.db";
    // Builds a valid database, moves it out of its folder and links to it. With a sound target, a
    // refusal can only come from the link itself.
    SqlitePreferenceStore::Open(tmp.path() / "other")->SetString("Save", "theirs");
    fs::rename(tmp.path() / "other" / SqlitePreferenceStore::kFileName, elsewhere);
    const fs::path linked = tmp.path() / "linked";
    fs::create_directory(linked);
    fs::create_symlink(elsewhere, linked / SqlitePreferenceStore::kFileName);
    LogCapture log(false);
    auto store = SqlitePreferenceStore::Open(linked);
    EXPECT_FALSE(store->SetString("Save", "mine"));
    store.reset();
    EXPECT_TRUE(fs::is_symlink(linked / SqlitePreferenceStore::kFileName));
    const fs::path check = tmp.path() / "check";
    fs::create_directory(check);
    // Open takes a folder and refuses the link, so the target is copied under the expected file
    // name into a plain folder to read its value.
    fs::copy_file(elsewhere, check / SqlitePreferenceStore::kFileName);
    EXPECT_EQ(StoredInFile(check), "theirs"); // the link's target is untouched
}

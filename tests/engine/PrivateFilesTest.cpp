/*
 * Tests the helpers that keep the game's files private to the player, and the lock that lets one
 * process at a time use a folder. The file helpers return an error text in which an empty string
 * means success, so tests compare against "". Links are planted at each name a write passes
 * through, and the lock is tested against a forked child because it must end with its process.
 */
#include "EngineTestSupport.h"

#include "engine/PrivateFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FolderLock;
namespace PrivateFiles = engine::PrivateFiles;

namespace {

using enginetest::TempDir;

// A file that is missing or cannot be opened reads as an empty string, so a failed write shows up
// as a content mismatch.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// symlink_status looks at the entry itself, so a link in place of a file does not pass on its
// target's permissions.
fs::perms Mode(const fs::path& p) {
    return fs::symlink_status(p).permissions() & fs::perms::all;
}

} // namespace

TEST(PrivateFiles, NewFoldersAndFilesAreThePlayersOnly) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "a" / "b";
    // Both missing levels are created, and the parent "a" must be as private as the folder that
    // was asked for.
    EXPECT_EQ(PrivateFiles::MakeFolder(dir), "");
    EXPECT_EQ(Mode(tmp.path() / "a"), fs::perms::owner_all);
    EXPECT_EQ(Mode(dir), fs::perms::owner_all);
    EXPECT_EQ(PrivateFiles::Replace(dir / "ids.json", "one"), "");
    EXPECT_EQ(PrivateFiles::Append(dir / "events.jsonl", "a\n"), "");
    EXPECT_EQ(PrivateFiles::Append(dir / "events.jsonl", "b\n"), "");
    EXPECT_EQ(Read(dir / "ids.json"), "one");
    EXPECT_EQ(Read(dir / "events.jsonl"), "a\nb\n");
    for (const char* f : {"ids.json", "events.jsonl"})
        EXPECT_EQ(Mode(dir / f), fs::perms::owner_read | fs::perms::owner_write) << f;
    // Replace goes through a temporary file beside the target, which must be gone once it
    // succeeds.
    EXPECT_FALSE(fs::exists(dir / "ids.json.tmp"));

    std::ofstream(dir / "old") << "x";
    // Starts from mode 0604, so MakePrivate has a bit to remove to reach 0600.
    fs::permissions(dir / "old", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(PrivateFiles::MakePrivate(dir / "old"), "");
    EXPECT_EQ(Mode(dir / "old"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PrivateFiles, NothingIsWrittenThroughALinkPlantedInTheFolder) {
    TempDir tmp;
    const fs::path target = tmp.path() / "victim";
    std::ofstream(target) << "victim's";
    const fs::path dir = tmp.path() / "data";
    fs::create_directory(dir);
    const struct {
        const char* planted; // the link's name in the data folder
        // The links cover the temporary name used by Replace, the final name of a Replace, and the
        // file Append would extend.
        std::function<std::string()> write;
    } cases[] = {
        {"ids.json.tmp", [&] { return PrivateFiles::Replace(dir / "ids.json", "ids"); }},
        {"mail.txt", [&] { return PrivateFiles::Replace(dir / "mail.txt", "block"); }},
        {"events.jsonl", [&] { return PrivateFiles::Append(dir / "events.jsonl", "event\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        fs::create_symlink(target, dir / c.planted);
        // The result is ignored here because it differs by case: replacing can succeed without the
        // link, while appending has to fail. What they share is that the victim stays as it was.
        c.write();
        EXPECT_EQ(Read(target), "victim's");
    }
    // Replacing puts a file of its own in place of the link.
    EXPECT_EQ(Read(dir / "ids.json"), "ids");
    EXPECT_EQ(Read(dir / "mail.txt"), "block");
    EXPECT_FALSE(fs::is_symlink(dir / "mail.txt"));
    // Append has to keep existing content, so it cannot swap the link for a new file and returns
    // an error. MakePrivate refuses too, as it would otherwise change the mode of the link's
    // target.
    EXPECT_NE(PrivateFiles::Append(dir / "events.jsonl", "event\n"), "");
    EXPECT_NE(PrivateFiles::MakePrivate(dir / "events.jsonl"), "");
}

TEST(FolderLock, OneHolderPerFolderUntilItsProcessEnds) {
    TempDir tmp;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        const char ok = FolderLock::Take(tmp.path(), error) == FolderLock::Result::Taken ? 'y' : 'n';
        (void)!write(fds[1], &ok, 1);
        // Keeps the child alive, and with it the lock, until the parent kills it.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(fds[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    std::string error;
    EXPECT_EQ(FolderLock::Take(tmp.path(), error), FolderLock::Result::HeldElsewhere);
    EXPECT_NE(error.find(FolderLock::kFileName), std::string::npos);

    kill(child, SIGKILL); // a killed game lets go of its folder
    // Once waitpid returns, the child has ended and its descriptors are closed. Without the wait,
    // the next Take could run before the lock was released.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(FolderLock::Take(tmp.path(), error), FolderLock::Result::Taken) << error;
    close(fds[0]);
    close(fds[1]);
}

/*
 * Checks where the assets folder is looked for: a folder given by the caller, then one beside the
 * binary, then the share folder under the install prefix. A table of folder layouts is built on
 * disk one by one and handed to FindAssets, which takes the binary's folder as an argument and so
 * needs no real installation. The remaining tests cover the running binary's own folder and
 * UseFoundAssets, which changes the process-wide assets setting.
 */
#include "engine/Paths.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using engine::Paths;

namespace {

enum class Where { Nowhere, Given, Beside, Share };

// One layout of a program's folders, and where the assets folder must be found in it.
struct LookupCase {
    const char* name;
    const char* given;  // "" none, "dir" an existing folder, "missing" one that does not exist
    const char* beside; // "" none, "dir" a folder, "link" a link to a folder, "file" a plain file
    bool share;         // <prefix>/share/knotrush/assets exists
    Where expected;
    // How many places the search reports: 1 if a folder was given, even a missing one, or if the
    // one beside the binary serves; 2 once it goes on to the prefix.
    std::size_t tried;
};

constexpr LookupCase kCases[] = {
    {"given wins over both", "dir", "dir", true, Where::Given, 1},
    {"a missing given folder is not passed over", "missing", "dir", true, Where::Nowhere, 1},
    {"beside the binary before the prefix", "", "dir", true, Where::Beside, 1},
    {"a link beside the binary, as in the build tree", "", "link", false, Where::Beside, 1},
    {"the install prefix's data folder", "", "", true, Where::Share, 2},
    {"a plain file named assets is no folder", "", "file", true, Where::Share, 2},
    {"nothing anywhere", "", "", false, Where::Nowhere, 2},
};

TEST(AssetsLookup, FollowsTheOrderGivenBesideThenPrefix) {
    for (const LookupCase& c : kCases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir tmp;
        const fs::path bin = tmp.path() / "prefix" / "bin";
        const fs::path beside = bin / "assets";
        const fs::path share = tmp.path() / "prefix" / "share" / "knotrush" / "assets";
        const fs::path given = tmp.path() / "mine";
        fs::create_directories(bin);
        // The target of the link case, so that the link leads to a real folder.
        fs::create_directories(tmp.path() / "elsewhere");
        if (std::string(c.given) == "dir") fs::create_directories(given);
        if (std::string(c.beside) == "dir") fs::create_directories(beside);
        if (std::string(c.beside) == "link") fs::create_directory_symlink(tmp.path() / "elsewhere", beside);
        if (std::string(c.beside) == "file") std::ofstream(beside) << "not a folder";
        if (c.share) fs::create_directories(share);

        // The first character tells "" from the other values. For "missing" the path is passed on
        // although nothing was created there.
        const auto lookup = Paths::FindAssets(*c.given ? given.string() : "", bin);
        const fs::path expected = c.expected == Where::Given    ? given
                                  : c.expected == Where::Beside ? beside
                                  : c.expected == Where::Share  ? share
                                                                : fs::path();
        // A failed search becomes an empty path, which is what Nowhere expects.
        EXPECT_EQ(lookup.found.value_or(fs::path()), expected);
        EXPECT_EQ(lookup.tried.size(), c.tried);
        // The prefix's folder is reported without the bin/.. detour.
        for (const fs::path& p : lookup.tried)
            EXPECT_EQ(p.string().find(".."), std::string::npos) << p;
    }
}

TEST(AssetsLookup, ProgramDirIsTheFolderOfTheRunningBinary) {
    const fs::path dir = Paths::ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_regular_file(dir / "test_engine")) << dir;
}

// A failed search returns a one-line message naming the place tried and the option to set, and
// leaves the setting alone; success returns an empty string and switches the folder.
TEST(AssetsLookup, NoFolderLeavesTheAssetsDirAndNamesThePlacesTried) {
    enginetest::TempDir tmp;
    const std::string before = Paths::AssetsDir();
    enginetest::LogCapture log;
    const std::string missing = (tmp.path() / "gone").string();
    const std::string line = Paths::UseFoundAssets(missing);
    EXPECT_NE(line.find(missing), std::string::npos) << line;
    EXPECT_NE(line.find("--assets-dir"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_TRUE(log.Contains(missing));
    EXPECT_EQ(Paths::AssetsDir(), before);

    fs::create_directories(tmp.path() / "here");
    EXPECT_EQ(Paths::UseFoundAssets((tmp.path() / "here").string()), "");
    EXPECT_EQ(Paths::AssetsDir(), (tmp.path() / "here").string());
    // The setting outlives this test, so the old folder is put back for whatever runs next.
    Paths::SetAssetsDir(before);
}

} // namespace

/*
 * Checks the made-up user names, the nickname and avatar lists, and the path of a typed player
 * name from cleaning to the save and back. The random draws share the engine's generator, so the
 * tests seed it first to get the same sequence on each run. Nickname ids and avatar ids treat a
 * number outside the list differently: the first spells a name from it, the second falls back to
 * the first picture. The save test passes its data between two DataManager objects through the
 * preference store.
 */
#include "common/profile/ProfileDatabases.h"
#include "common/data/DataManager.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"

#include "support/GeneratedNames.h"
#include "support/WorldTestEnvironment.h"
#include "ui/profile/ProfileSave.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace common;

TEST(PlayerNameGenerator, GivesUserThenThreeDigitsFrom100To998ThenFour) {
    engine::Random::InitState(11);
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = PlayerNameGenerator::GenerateName();
        ASSERT_TRUE(IsGeneratedName(name)) << name;
        ASSERT_NE(name, "User9994") << "999 is never drawn";
        seen.insert(name);
    }
    // There are 899 numbers from 100 to 998. 3000 even draws reach about 867 of them, so 800
    // leaves some room.
    EXPECT_GT(seen.size(), 800u) << "spread over the range";
    EXPECT_TRUE(seen.count("User1004"));
}

TEST(NicknameDatabase, MakesUpTheChancesShareOfNamesWhoseIdsNeverMeetTheList) {
    NicknameDatabaseSO names;
    names.nicknames = {"TwistyTom", "BoltBetty", "NutHunter"};
    struct Case {
        int chance;
        int madeUpMin, madeUpMax; // of 1000 draws
    };
    // At a chance of 10 about 100 of 1000 ids are made up, with a standard deviation near 9.5, so
    // 60 to 140 is a wide band. Chances 0 and 100 allow no deviation at all.
    for (const Case& c : {Case{0, 0, 0}, Case{100, 1000, 1000}, Case{10, 60, 140}}) {
        SCOPED_TRACE(c.chance);
        names.createUsernameChance = c.chance;
        engine::Random::InitState(5);
        int madeUp = 0;
        for (int i = 0; i < 1000; ++i) {
            const int id = names.GetRandomID();
            const NicknameData user = names.GetRandom();
            if (id < 0) {
                ++madeUp;
                // A made-up id is a negated six-digit number: three digits from 100 to 998, two
                // zeros and a last digit other than 4. The sign keeps it apart from list ids,
                // which start at 0.
                const int n = -id;
                EXPECT_GE(n / 1000, 100);
                EXPECT_LE(n / 1000, 998);
                EXPECT_NE(n % 10, 4) << n;
                EXPECT_EQ(n / 10 % 100, 0) << "the fourth and fifth digits are 0: " << n;
            } else {
                EXPECT_LT(id, 3);
            }
            EXPECT_FALSE(user.nickname.empty());
        }
        EXPECT_GE(madeUp, c.madeUpMin);
        EXPECT_LE(madeUp, c.madeUpMax);
    }
}

TEST(NicknameDatabase, NamesAnIdFromTheListOrFromItsDigits) {
    NicknameDatabaseSO names;
    names.nicknames = {"TwistyTom", "BoltBetty"};
    struct Case {
        int id;
        const char* name;
    };
    // A negative id loses its sign in the name, and 5, past the two-entry list, is spelled the
    // same way. The id that was asked for is kept in the answer.
    for (const Case& c : {Case{0, "TwistyTom"}, Case{1, "BoltBetty"}, Case{-527003, "User527003"},
                          Case{-100000, "User100000"}, Case{5, "User5"}}) {
        EXPECT_EQ(names.Get(c.id).nickname, c.name) << c.id;
        EXPECT_EQ(names.Get(c.id).id, c.id);
    }
}

TEST(AvatarDatabase, GivesTheAvatarAtAnIdAndTheFirstForAnIdOutsideTheList) {
    AvatarDatabaseSO avatars;
    avatars.avatarSpriteList = {"art/avatar_0.png", "art/avatar_1.png", "art/avatar_2.png"};
    struct Case {
        int id;
        int shownId;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{99, 0}}) {
        const AvatarData avatar = avatars.GetAvatar(c.id);
        // The answer carries the id of the avatar shown, so asking for 3 gives back 0.
        EXPECT_EQ(avatar.id, c.shownId) << c.id;
        EXPECT_EQ(avatar.avatar, avatars.avatarSpriteList[static_cast<std::size_t>(c.shownId)]) << c.id;
    }
    engine::Random::InitState(3);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(avatars.GetRandomAvatar().id);
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST(PlayerName, IsKeptWithoutControlCharactersAndCutToTwentyCharacters) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // Some literals are split because a hex escape swallows the hex digits after it: \x7f followed
    // directly by d would be one escape. In the row that counts characters, 25 x with two replaced
    // make 24 characters, of which 20 are kept in 21 bytes.
    const Case cases[] = {
        {"plain", "Anna", "Anna"},
        {"empty", "", ""},
        {"twenty", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"cut after twenty", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"line breaks, tabs, escape and delete go",
         "a\nb\tc\x1b[0m\x7f"
         "d",
         "abc[0md"},
        {"quotes and backslashes stay (the save escapes them)", "say \"hi\" \\o/", "say \"hi\" \\o/"},
        {"characters, not bytes, are counted", std::string(25, 'x').replace(0, 2, "\xC3\xA9"),
         "\xC3\xA9" + std::string(19, 'x')},
        {"a four-byte character is one", "\xF0\x9F\x94\xA9 bolt", "\xF0\x9F\x94\xA9 bolt"},
        {"C1 controls and broken bytes go",
         "a\xC2\x85"
         "b\xFF"
         "c\xE2\x82",
         "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlayerName::Clean(c.typed), c.kept);
    }
}

TEST(PlayerName, ANameWithQuotesAndBackslashesIsSavedEscapedAndReadBackWhole) {
    gametest::WorldTestEnvironment env;
    auto world = ecs::World::Create("scratch");
    const std::string typed = "Bo\"b\\ \xE2\x9C\x93 </script>\n{\"x\":1}";
    {
        Ravi::DataManager data(*world, false);
        data.Profile().PlayerNameChange(typed);
        EXPECT_EQ(data.GameData.playerData.name, PlayerName::Clean(typed));
    }
    const std::string text = engine::CurrentPreferenceStore().GetString("Save", "");
    EXPECT_NE(text.find(R"("name":"Bo\"b\\ )"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // A second manager has to get the name from the store. The line break is removed before the
    // cut, so the twentieth character kept is the x after the opening quote.
    Ravi::DataManager again(*world, false);
    EXPECT_EQ(again.GameData.playerData.name, "Bo\"b\\ \xE2\x9C\x93 </script>{\"x")
        << "cleaned, cut to 20, whole";
}

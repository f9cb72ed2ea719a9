/*
 * Pins down the contents of the system lists as plain data, without building a world or a system.
 * Scene picks the list of a scene by name, and the tests check sizes, keys, passes, debug marks
 * and constructor arguments against values written out here. Those values are kept by hand on
 * purpose: a change to a list has to be repeated here, so an accidental one shows up as a failure.
 */
#include "frame/groups/SystemGroupLists.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace frame {
namespace {

struct CountCase {
    const char* what;
    // A span only views the entries, so the scene groups and the shared lists can go through one
    // table without being copied.
    std::span<const GroupEntry> list;
    std::size_t count;
};

// A name other than "home" or "game" selects the one-shot list without any error, so a mistyped
// scene name would test that list.
const std::vector<ListedGroup>& Scene(std::string_view name) {
    return name == "home"   ? HomeGroupList()
           : name == "game" ? GameGroupList(GameModeType::Normal)
                            : GameGroupList(GameModeType::OneShot);
}

TEST(SystemGroupLists, EveryListHasTheStatedNumberOfSystems) {
    // The index in brackets is a position, not a key. They agree for home and game, but one-shot
    // has no key 2, so its key 3 is at position 2. Adding a system to a shared list can change
    // several of these counts at once.
    const CountCase cases[] = {
        {"home key 0", Scene("home")[0].entries, 9},
        {"home key 1", Scene("home")[1].entries, 63},
        {"home key 2", Scene("home")[2].entries, 125},
        {"game key 0", Scene("game")[0].entries, 11},
        {"game key 1", Scene("game")[1].entries, 144},
        {"game key 2", Scene("game")[2].entries, 13},
        {"game key 3", Scene("game")[3].entries, 87},
        {"one-shot key 0", Scene("oneshot")[0].entries, 11},
        {"one-shot key 1", Scene("oneshot")[1].entries, 141},
        {"one-shot key 3", Scene("oneshot")[2].entries, 84},
        {"MainGroup", lists::kMainSystems, 9},
        {"GameMechanicsGroup", lists::kMechanicsSystems, 141},
        {"EventGroup", lists::kEventSystems, 13},
        {"GameUiGroup", lists::kUiSystems, 79},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(c.list.size(), c.count) << c.what;
}

TEST(SystemGroupLists, ScenesHaveTheirKeys) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"home", {0, 1, 2}}, {"game", {0, 1, 2, 3}}, {"oneshot", {0, 1, 3}}};
    for (const auto& [scene, keys] : cases) {
        std::vector<int> got;
        for (const ListedGroup& g : Scene(scene))
            got.push_back(g.key);
        // Vector equality also checks the order, so the groups must be stored with ascending keys.
        EXPECT_EQ(got, keys) << scene;
    }
}

// The late and cleanup marks agree with the game's fixed set of late and cleanup systems, and
// a system's other details are the same wherever it is listed.
TEST(SystemGroupLists, PhasesMatchTheGamesLateAndCleanupSystems) {
    // Names in neither this set nor the cleanup set are expected in the update pass, so a new late
    // or cleanup system has to be added here as well as to its list.
    const std::set<std::string_view> late = {"HapticSystem",
                                             "GameEventTimeSystem",
                                             "GameEventIconPlacementSystem",
                                             "GameEventStatusChangeControlSystem",
                                             "ResetMoneySpentInLevelSystem",
                                             "RewardPopupRequestSystem",
                                             "LayoutRebuilderSystem",
                                             "UIButtonSystem"};
    const std::set<std::string_view> cleanup = {"DestroySystem", "HomeSceneControlSystem"};
    const std::set<std::string_view> debugTools = {"SrWrapperSystem", "TestEventSystem"};
    for (const char* scene : {"home", "game", "oneshot"})
        for (const ListedGroup& g : Scene(scene))
            for (const GroupEntry& s : g.entries) {
                const auto want = late.count(s.name)      ? ecs::SystemPhase::Late
                                  : cleanup.count(s.name) ? ecs::SystemPhase::Cleanup
                                                          : ecs::SystemPhase::Update;
                EXPECT_EQ(s.phase, want) << scene << " key " << g.key << ": " << s.name;
                // count on a set is 0 or 1, so the comparison gives a bool and works both ways: a
                // debug tool without its mark fails, and so does an ordinary system that has one.
                EXPECT_EQ(s.debugToolsOnly, debugTools.count(s.name) == 1)
                    << scene << " key " << g.key << ": " << s.name;
                EXPECT_TRUE(s.name.ends_with("System")) << s.name;
            }
}

TEST(SystemGroupLists, ConstructorArgumentsDifferByScene) {
    struct ArgCase {
        const char* scene;
        // The group's key, matched against ListedGroup::key below, not a position in the scene's
        // list.
        int key;
        std::string_view system;
        std::string_view arg;
    };
    // Covers systems whose argument depends on the scene. FailMenuCloseSystem, for one, is listed
    // with canRetry=true in the normal game and canRetry=false in one-shot.
    const ArgCase cases[] = {
        {"home", 0, "AnalyticsSystem", "AnalitycsType.Home"},
        {"home", 2, "ShopRefreshSystem", "isHomeScene=true"},
        {"home", 2, "BattlePassPurchaseWindowSystem", "isHomeScene=true"},
        {"game", 0, "AnalyticsSystem", "AnalitycsType.Default"},
        {"game", 3, "ShopRefreshSystem", "isHomeScene=false"},
        {"game", 3, "BattlePassPurchaseWindowSystem", "isHomeScene=false"},
        {"game", 3, "FailMenuCloseSystem", "canRetry=true"},
        {"game", 3, "TreasureClimbWinDataUpdaterSystem", "isOneShot=false"},
        {"oneshot", 0, "AnalyticsSystem", "AnalitycsType.OneShot"},
        {"oneshot", 3, "FailMenuCloseSystem", "canRetry=false"},
        {"oneshot", 3, "TreasureClimbWinDataUpdaterSystem", "isOneShot=true"},
    };
    for (const ArgCase& c : cases) {
        std::vector<std::string_view> args;
        for (const ListedGroup& g : Scene(c.scene))
            if (g.key == c.key)
                for (const GroupEntry& s : g.entries)
                    if (s.name == c.system) args.push_back(s.arg);
        // Comparing with a one-element vector checks the number of entries too: a system missing
        // from the group gives an empty vector and one listed twice gives two elements, and both
        // fail.
        EXPECT_EQ(args, std::vector<std::string_view>{c.arg})
            << c.scene << " key " << c.key << ": " << c.system;
    }
}

} // namespace
} // namespace frame

/*
 * Holds the groups that the home scene and both game modes really build against their written
 * lists. Each scene is a row of functions that give its list, make its groups for inspection, or
 * build them straight into a world. The tests walk the rows to compare keys, entries and group
 * counts, then look for particular systems in their passes, and finally try a mode that has no
 * list.
 */
#include "frame/GroupCheck.h"
#include "frame/groups/SceneGroups.h"
#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

#include "ecs/framework/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using frame::ListedGroup;

struct SceneCase {
    const char* scene;
    // The list is returned by reference, so the lambdas below spell out their return type; without
    // it they would return a copy, and the reference would point to a destroyed temporary.
    std::function<const std::vector<ListedGroup>&()> listed;
    std::function<frame::KeyedGroups(ecs::World&)> make;
    std::function<void(ecs::World&)> build;
};

const SceneCase kScenes[] = {
    {"home", frame::HomeGroupList, frame::MakeHomeGroups, frame::BuildHomeGroups},
    {"game",
     []() -> const std::vector<ListedGroup>& { return frame::GameGroupList(frame::GameModeType::Normal); },
     [](ecs::World& w) { return frame::MakeGameGroups(w, frame::GameModeType::Normal); },
     [](ecs::World& w) { frame::BuildGameGroups(w, frame::GameModeType::Normal); }},
    {"oneshot",
     []() -> const std::vector<ListedGroup>& { return frame::GameGroupList(frame::GameModeType::OneShot); },
     [](ecs::World& w) { return frame::MakeGameGroups(w, frame::GameModeType::OneShot); },
     [](ecs::World& w) { frame::BuildGameGroups(w, frame::GameModeType::OneShot); }},
};

// Holds every group of every scene against the lists, with whatever systems are registered.
TEST(GroupOrder, EveryBuiltGroupFitsItsList) {
    for (const SceneCase& c : kScenes) {
        auto world = ecs::World::Create(c.scene);
        const frame::KeyedGroups groups = c.make(*world);
        const auto& listed = c.listed();
        // The loop reads both sequences with one index, so a difference in length has to end the
        // test here.
        ASSERT_EQ(groups.size(), listed.size()) << c.scene;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].first, listed[i].key) << c.scene;
            EXPECT_THAT(frametest::CheckGroup(*groups[i].second, listed[i].entries), testing::IsEmpty())
                << c.scene << " key " << groups[i].first;
        }

        // Making hands the groups to the caller, while building leaves them in the world as new
        // keyed groups. A second world keeps the two ways apart, and the count must match the list
        // before any update has run.
        auto built = ecs::World::Create(c.scene);
        c.build(*built);
        EXPECT_EQ(built->NewKeyedGroups().size(), listed.size()) << c.scene;
    }
}

bool Holds(const std::vector<ecs::ISystem*>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ecs::ISystem* s) { return frame::SystemName(*s) == name; });
}

// A system joins its groups in its listed place and pass.
TEST(GroupOrder, ListedSystemsJoinTheirGroupsInListedPlaceAndPass) {
    for (const SceneCase& c : kScenes) {
        auto world = ecs::World::Create(c.scene);
        const frame::KeyedGroups groups = c.make(*world);
        const auto& listed = c.listed();
        // The map only points at the groups; they stay owned by the vector above, which must
        // outlive it.
        std::map<int, const ecs::SystemsGroup*> byKey;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            byKey[groups[i].first] = groups[i].second.get();
            EXPECT_THAT(frametest::CheckGroup(*groups[i].second, listed[i].entries), testing::IsEmpty())
                << c.scene << " key " << groups[i].first;
        }
        // Timed removal is in key 0 of every scene, the click clearing at the end of key 1.
        EXPECT_TRUE(Holds(byKey.at(0)->cleanupSystems(), "DestroySystem")) << c.scene;
        // Being present in the cleanup pass is not enough: the system must also be absent from
        // update, or entities could be removed while that pass is still working.
        EXPECT_FALSE(Holds(byKey.at(0)->updateSystems(), "DestroySystem")) << c.scene;
        EXPECT_TRUE(Holds(byKey.at(1)->updateSystems(), "ClickedClearSystem")) << c.scene;
    }
}

TEST(GroupOrder, AnUnknownGameModeThrowsAndBuildsNothing) {
    auto world = ecs::World::Create("game");
    const auto unknown = static_cast<frame::GameModeType>(2);
    EXPECT_THROW(frame::MakeGameGroups(*world, unknown), std::out_of_range);
    EXPECT_THROW(frame::BuildGameGroups(*world, unknown), std::out_of_range);
    EXPECT_THROW(frame::GameGroupList(unknown), std::out_of_range);
    // Both the make and the build call threw before adding a group, so the world is not left with
    // part of a scene.
    EXPECT_TRUE(world->NewKeyedGroups().empty());
    // The modes above were passed as arguments, which must not change the shared mode that the
    // installers read.
    EXPECT_EQ(frame::GameMode::GameModeType, frame::GameModeType::Normal);
}

} // namespace

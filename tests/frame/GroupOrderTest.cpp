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
#include <set>
#include <stdexcept>
#include <string>

namespace {

using frame::ListedGroup;

struct SceneCase {
    const char* scene;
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
        ASSERT_EQ(groups.size(), listed.size()) << c.scene;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].first, listed[i].key) << c.scene;
            EXPECT_THAT(frametest::CheckGroup(*groups[i].second, listed[i].entries), testing::IsEmpty())
                << c.scene << " key " << groups[i].first;
        }

        auto built = ecs::World::Create(c.scene);
        c.build(*built);
        EXPECT_EQ(built->NewKeyedGroups().size(), listed.size()) << c.scene;
    }
}

// A registered name that no list holds would never be built: most likely a typo.
TEST(GroupOrder, EveryRegisteredSystemIsListed) {
    std::set<std::string_view> listedNames;
    for (const SceneCase& c : kScenes)
        for (const ListedGroup& g : c.listed())
            for (const auto& s : g.entries)
                listedNames.insert(s.name);
    for (const std::string& name : frame::SystemFactory::Names())
        EXPECT_TRUE(listedNames.count(name)) << name << " is registered but in no group";
}

// Stands in for every listed system at once and remembers what it was made as.
struct RecordedSystem : ecs::ISystem {
    RecordedSystem(std::string n, std::string a, ecs::SystemPhase p)
        : name(std::move(n)), arg(std::move(a)), phase(p) {}
    ecs::SystemPhase Phase() const override { return phase; }
    std::string name, arg;
    ecs::SystemPhase phase;
};

// With a factory for every listed name, each group is its list exactly: names, constructor
// arguments and the debug tools left out of builds without them.
TEST(GroupOrder, WithEverySystemRegisteredGroupsAreTheirListsExactly) {
    frametest::ScopedFactories factories;
    for (const SceneCase& c : kScenes)
        for (const ListedGroup& g : c.listed())
            for (const auto& s : g.entries)
                factories.Set(s.name, [name = std::string(s.name), phase = s.phase](std::string_view arg) {
                    return std::make_unique<RecordedSystem>(name, std::string(arg), phase);
                });

    for (const SceneCase& c : kScenes) {
        auto world = ecs::World::Create(c.scene);
        const frame::KeyedGroups groups = c.make(*world);
        const auto& listed = c.listed();
        ASSERT_EQ(groups.size(), listed.size()) << c.scene;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            std::vector<std::string> want, got;
            for (const auto& s : listed[i].entries)
                if (!s.debugToolsOnly || frame::kDebugToolsBuilt)
                    want.push_back(std::string(s.name) + "(" + std::string(s.arg) + ")");
            for (const auto& s : groups[i].second->systems()) {
                auto* r = dynamic_cast<const RecordedSystem*>(s.get());
                ASSERT_NE(r, nullptr);
                got.push_back(r->name + "(" + r->arg + ")");
            }
            EXPECT_EQ(got, want) << c.scene << " key " << listed[i].key;
        }
    }
}

struct ClickedClearSystem : ecs::ISystem {};
struct DestroySystem : ecs::CleanupSystem {};

bool Holds(const std::vector<ecs::ISystem*>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ecs::ISystem* s) { return frame::SystemName(*s) == name; });
}

// A system joins its groups, in its place and pass, by its factory alone.
TEST(GroupOrder, RegisteredSystemsJoinTheirGroupsInListedPlaceAndPass) {
    frametest::ScopedFactories factories;
    factories.Set("ClickedClearSystem",
                  [](std::string_view) { return std::make_unique<ClickedClearSystem>(); });
    factories.Set("DestroySystem", [](std::string_view) { return std::make_unique<DestroySystem>(); });

    for (const SceneCase& c : kScenes) {
        auto world = ecs::World::Create(c.scene);
        const frame::KeyedGroups groups = c.make(*world);
        const auto& listed = c.listed();
        std::map<int, const ecs::SystemsGroup*> byKey;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            byKey[groups[i].first] = groups[i].second.get();
            EXPECT_THAT(frametest::CheckGroup(*groups[i].second, listed[i].entries), testing::IsEmpty())
                << c.scene << " key " << groups[i].first;
        }
        // Timed removal is in key 0 of every scene, the click clearing at the end of key 1.
        EXPECT_TRUE(Holds(byKey.at(0)->cleanupSystems(), "DestroySystem")) << c.scene;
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
    EXPECT_TRUE(world->NewKeyedGroups().empty());
    EXPECT_EQ(frame::GameMode::GameModeType, frame::GameModeType::Normal);
}

} // namespace

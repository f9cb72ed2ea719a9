/*
 * Checks the path from a list entry to a running system: an entry is described at compile time,
 * SystemFactory turns it into an object or null, AddListed puts the objects into a group, and the
 * listing reports which entries were built. Small local system types cover the entry and factory
 * rules without relying on real systems. The later tests walk the real home, game and one-shot
 * lists and compare entry, factory, builder and listing with one another. Results that depend on
 * the build are chosen by kDebugToolsBuilt, so the tests hold with and without the debug tools.
 */
#include "frame/groups/SystemFactory.h"
#include "frame/groups/ListGroups.h"
#include "frame/groups/SceneGroups.h"
#include "frame/groups/SystemGroupLists.h"

#include "ecs/framework/World.h"
#include "ui/failmenu/FailMenuSystems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace inner {
// These types sit in a nested namespace to show that an entry's name is the bare class name,
// "PlainSystem", without any qualifier.
struct PlainSystem : ecs::ISystem {};
struct TidySystem : ecs::CleanupSystem {};
} // namespace inner

// Its base class puts it in the late pass, and the stored flag lets a test see which constructor
// argument arrived.
struct FlagSystem : ecs::LateSystem {
    explicit FlagSystem(bool on) : isHomeScene(on) {}
    bool isHomeScene;
};

// Counts its frames: the stand-in for a system someone adds to a group.
struct CountingSystem : ecs::ISystem {
    // Static, because the group owns the instance and the test keeps no pointer to it. The value
    // survives between uses, so reset it before counting.
    static inline int frames = 0;
    void OnUpdate(float) override { ++frames; }
};

TEST(SystemFactory, AnEntryTakesItsNamePassAndFactoryFromTheType) {
    // Being constexpr, the entries can be checked by static_assert, so a wrong name or pass stops
    // the build instead of failing a run.
    constexpr frame::GroupEntry plain = frame::Listed<inner::PlainSystem>();
    constexpr frame::GroupEntry tidy = frame::Listed<inner::TidySystem>();
    // The template argument true is what reaches the constructor; the string is only its printed
    // form. The entry made further down with false and no text still gets its value.
    constexpr frame::GroupEntry home = frame::Listed<FlagSystem, true>("isHomeScene=true");
    static_assert(plain.name == "PlainSystem" && plain.phase == ecs::SystemPhase::Update);
    static_assert(tidy.name == "TidySystem" && tidy.phase == ecs::SystemPhase::Cleanup);
    static_assert(home.name == "FlagSystem" && home.phase == ecs::SystemPhase::Late);
    EXPECT_EQ(frame::SystemName(inner::PlainSystem{}), "PlainSystem");

    auto made = frame::SystemFactory::Create(home);
    ASSERT_NE(made, nullptr);
    // A dynamic_cast to a reference throws if the factory made another class, so the flag is never
    // read from the wrong type.
    EXPECT_TRUE(dynamic_cast<FlagSystem&>(*made).isHomeScene);
    EXPECT_FALSE(dynamic_cast<FlagSystem&>(*frame::SystemFactory::Create(frame::Listed<FlagSystem, false>()))
                     .isHomeScene);
    // An unbuilt entry has a name but nothing to construct, so null is a normal result and callers
    // must check for it.
    EXPECT_EQ(frame::SystemFactory::Create(frame::Unbuilt("AnalyticsSystem")), nullptr);
}

// The entry carries its debugToolsOnly mark in both kinds of build; only the outcome of Create
// changes.
TEST(SystemFactory, ADebugToolIsMadeOnlyInBuildsWithTheDebugTools) {
    constexpr frame::GroupEntry tool = frame::DebugTool<inner::PlainSystem>();
    EXPECT_TRUE(tool.debugToolsOnly);
    EXPECT_EQ(frame::SystemFactory::Create(tool) != nullptr, frame::kDebugToolsBuilt);
}

TEST(SystemFactory, FindsABuiltSystemOfTheListsByName) {
    auto input = frame::SystemFactory::Create("InputSystem");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(frame::SystemName(*input), "InputSystem");
    // Find gives null for an entry that is listed but unbuilt, just as Create does for a name that
    // is in no list.
    EXPECT_EQ(frame::SystemFactory::Find("CamerCullingMaskSystem"), nullptr); // listed, not written yet
    EXPECT_EQ(frame::SystemFactory::Create("NoSuchSystem"), nullptr);
}

// Adding a system is its one line in a list: it is built into the group, runs, and the listing
// that --list-groups prints shows it built.
TEST(SystemFactory, ASystemAddedInOneLineIsListedBuiltAndRuns) {
    static constexpr frame::GroupEntry kList[] = {
        frame::Listed<inner::TidySystem>(),
        frame::Listed<CountingSystem>(), // the added line
        frame::Unbuilt("AnalyticsSystem", ecs::SystemPhase::Update, "AnalitycsType.Home"),
        frame::UnbuiltDebugTool("SrWrapperSystem"),
        frame::DebugTool<inner::PlainSystem>(),
    };
    // The same array feeds this list and the AddListed call below, so the printed listing and the
    // built group describe the same entries.
    const std::vector<frame::ListedGroup> listed = {{0, {std::begin(kList), std::end(kList)}}};
    auto world = ecs::World::Create("one-line");
    frame::KeyedGroups groups;
    groups.emplace_back(0, world->CreateSystemsGroup());
    // Entries for which the factory makes nothing are left out of the group, so it ends up with
    // fewer systems than the list has entries.
    frame::AddListed(*groups[0].second, kList);

    std::ostringstream out;
    frame::PrintListedGroups(out, listed, groups);
    const std::string debugTool = frame::kDebugToolsBuilt
                                      ? "  + PlainSystem (update)  [debug tools]\n"
                                      : "  - PlainSystem (update)  [debug tools only, left out]\n";
    // This one is unbuilt as well as a debug tool, so it shows "-" in both builds and only the
    // reason changes: being left out of the build takes precedence over not being built.
    const std::string srWrapper = frame::kDebugToolsBuilt
                                      ? "  - SrWrapperSystem (update)  [not built]\n"
                                      : "  - SrWrapperSystem (update)  [debug tools only, left out]\n";
    // TidySystem and CountingSystem are made in both builds and PlainSystem only with the debug
    // tools, hence 2 + 1 = 3 or 2 of the 5 entries.
    const int built = frame::kDebugToolsBuilt ? 3 : 2;
    EXPECT_EQ(out.str(), "key 0 (" + std::to_string(built) + " of 5 built)\n" +
                             "  + TidySystem (cleanup)\n"
                             "  + CountingSystem (update)\n"
                             "  - AnalyticsSystem (update) AnalitycsType.Home  [not built]\n" +
                             srWrapper + debugTool + "total: " + std::to_string(built) + " of 5 built\n");

    CountingSystem::frames = 0;
    // Moves the group into the world, so it has to come after PrintListedGroups, which still reads
    // it from groups.
    world->AddSystemsGroup(0, std::move(groups[0].second));
    world->Update(1.0f / 60);
    world->Update(1.0f / 60);
    EXPECT_EQ(CountingSystem::frames, 2);
}

// Any name other than "home" and "game" falls through to the one-shot list. Build below maps names
// the same way, and the two must stay in step or lists are compared with the wrong groups.
const std::vector<frame::ListedGroup>& Scene(std::string_view name) {
    return name == "home"   ? frame::HomeGroupList()
           : name == "game" ? frame::GameGroupList(frame::GameModeType::Normal)
                            : frame::GameGroupList(frame::GameModeType::OneShot);
}

frame::KeyedGroups Build(ecs::World& world, std::string_view name) {
    return name == "home"   ? frame::MakeHomeGroups(world)
           : name == "game" ? frame::MakeGameGroups(world, frame::GameModeType::Normal)
                            : frame::MakeGameGroups(world, frame::GameModeType::OneShot);
}

// For every listed system of every scene: the factory makes a system of the entry's name and
// pass, the builders make exactly the built entries in list order, finding the name gives the
// same class, and --list-groups prints each entry's line with its built mark.
TEST(SystemFactory, ListsFactoryAndListingAgreeForEveryListedSystem) {
    for (const char* scene : {"home", "game", "oneshot"}) {
        std::ostringstream out;
        ASSERT_TRUE(frame::ListGroups(out, scene));
        const std::string listing = out.str();
        auto world = ecs::World::Create(scene);
        const frame::KeyedGroups groups = Build(*world, scene);
        const auto& listed = Scene(scene);
        // Both vectors are indexed by g below, so unequal sizes must end the test here.
        ASSERT_EQ(groups.size(), listed.size()) << scene;
        for (std::size_t g = 0; g < listed.size(); ++g) {
            std::vector<std::string> want, got;
            for (const frame::GroupEntry& e : listed[g].entries) {
                const std::string where = std::string(scene) + " key " + std::to_string(listed[g].key) + ": ";
                auto made = frame::SystemFactory::Create(e);
                // Builds only the start of the printed line, such as "  + HapticSystem (late)".
                // Bracketed notes like "[not built]" may follow it, so the listing is searched for
                // this text rather than compared with it.
                std::string line = std::string(made ? "  + " : "  - ") + std::string(e.name) + " (" +
                                   ecs::PhaseName(e.phase) + ")" +
                                   (e.arg.empty() ? "" : " " + std::string(e.arg));
                if (made) {
                    want.emplace_back(e.name);
                    EXPECT_EQ(frame::SystemName(*made), e.name) << where;
                    EXPECT_EQ(made->Phase(), e.phase) << where << e.name;
                    auto byName = frame::SystemFactory::Create(e.name);
                    // The next line dereferences byName, which must not happen with a null
                    // pointer.
                    ASSERT_NE(byName, nullptr) << where << e.name;
                    // typeid of a dereferenced polymorphic object gives its real class, so two
                    // classes that share a bare name would still be told apart.
                    EXPECT_EQ(typeid(*byName), typeid(*made)) << where << e.name;
                }
                EXPECT_NE(listing.find(line), std::string::npos) << where << line;
            }
            for (const auto& system : groups[g].second->systems())
                got.push_back(frame::SystemName(*system));
            // want holds just the entries the factory could make, in list order, so a skipped,
            // extra or reordered system in the group fails here.
            EXPECT_EQ(got, want) << scene << " key " << listed[g].key;
        }
    }
}

// The constructor argument is the listed one: a retry in normal mode, none in one-shot mode.
TEST(SystemFactory, MakesTheFailMenuCloseSystemWithItsListedArgument) {
    for (const auto& [scene, canRetry] : {std::pair{"game", true}, std::pair{"oneshot", false}}) {
        auto world = ecs::World::Create(scene);
        int found = 0;
        // The range-for keeps the groups returned by Build alive for the whole loop, so the
        // pointers taken inside stay valid.
        for (const auto& [key, group] : Build(*world, scene))
            for (const auto& system : group->systems())
                if (auto* close = dynamic_cast<const ui::FailMenuCloseSystem*>(system.get())) {
                    EXPECT_EQ(close->canRetry(), canRetry) << scene;
                    ++found;
                }
        // Counted over all keys of the scene; without this check, a scene lacking the system would
        // pass because the inner expectation never ran.
        EXPECT_EQ(found, 1) << scene;
    }
}

} // namespace

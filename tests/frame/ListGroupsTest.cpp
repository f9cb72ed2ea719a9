/*
 * Checks the text that ListGroups writes for a scene against the group lists and against the
 * groups the builders make. Listing captures the output as lines, Section cuts out the entries of
 * one key, and NameOf reduces an entry line to its system name. The expected names and counts are
 * computed from the lists and built groups, so most of the test needs no edit when a system is
 * added. Only the home scene's key 0 is compared with literal text, and an unknown scene must give
 * no output and one log message.
 */
#include "frame/groups/ListGroups.h"
#include "frame/GroupCheck.h"
#include "frame/groups/SceneGroups.h"
#include "frame/groups/SystemGroupLists.h"

#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// getline drops the line breaks, and a break at the very end adds no empty line, so the last
// element is the last printed line. Empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// EXPECT_TRUE records a refused scene but does not stop, so the caller still gets whatever was
// written.
std::vector<std::string> Listing(std::string_view scene) {
    std::ostringstream out;
    EXPECT_TRUE(frame::ListGroups(out, scene)) << scene;
    return Lines(out.str());
}

// The lines under the header that starts with the given text, up to the next header.
std::vector<std::string> Section(const std::vector<std::string>& lines, std::string_view header) {
    // Pass the header up to and including " (", as in "key 1 (", or a key such as 10 would match
    // as well.
    auto it = std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.starts_with(header); });
    // Without this return, a missing header would make it + 1 step past the end of the vector.
    if (it == lines.end()) return {};
    // Entry lines are indented by two spaces, so the first unindented line, another key or the
    // total, ends the section.
    auto end = std::find_if(it + 1, lines.end(), [](auto& l) { return !l.starts_with("  "); });
    return {it + 1, end};
}

// The system name of an entry line "  + Name (pass) ...".
std::string NameOf(const std::string& line) {
    // For "  + InputSystem (update)" the name starts at 4 and " (" is found at 15, so 15 - 4 = 11
    // characters are kept.
    return line.substr(4, line.find(" (") - 4);
}

TEST(ListGroups, PrintsEachGroupKeyOfTheScene) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"home", {"key 0", "key 1", "key 2"}},
        {"game", {"key 0", "key 1", "key 2", "key 3"}},
        {"oneshot", {"key 0", "key 1", "key 3"}},
    };
    for (const auto& [scene, keys] : cases) {
        std::vector<std::string> headings;
        // A heading such as "key 0 (5 of 9 built)" is cut to "key 0", which keeps this test
        // independent of the counts. The vectors are compared in order, so a swapped key fails
        // too.
        for (const std::string& line : Listing(scene))
            if (line.starts_with("key ")) headings.push_back(line.substr(0, line.find(" (")));
        EXPECT_EQ(headings, keys) << scene;
    }
}

// Every listed entry shows, in list order, built or not; "+" marks exactly the systems the
// builders make, and the counts add up to the total line.
TEST(ListGroups, PrintsEveryListedEntryWithTheBuiltOnesMarked) {
    struct Case {
        const char* scene;
        const std::vector<frame::ListedGroup>& listed;
        // A plain function pointer; the game cases use lambdas without captures, which convert to
        // it, to fix the mode argument.
        frame::KeyedGroups (*make)(ecs::World&);
    };
    const Case cases[] = {
        {"home", frame::HomeGroupList(), frame::MakeHomeGroups},
        {"game", frame::GameGroupList(frame::GameModeType::Normal),
         [](ecs::World& w) { return frame::MakeGameGroups(w, frame::GameModeType::Normal); }},
        {"oneshot", frame::GameGroupList(frame::GameModeType::OneShot),
         [](ecs::World& w) { return frame::MakeGameGroups(w, frame::GameModeType::OneShot); }},
    };
    for (const Case& c : cases) {
        const auto lines = Listing(c.scene);
        auto world = ecs::World::Create(c.scene);
        const frame::KeyedGroups groups = c.make(*world);
        // The loop below indexes groups with positions from the list, so a size mismatch has to
        // stop the test here.
        ASSERT_EQ(groups.size(), c.listed.size()) << c.scene;
        std::size_t built = 0, entries = 0;
        for (std::size_t g = 0; g < c.listed.size(); ++g) {
            const frame::ListedGroup& listed = c.listed[g];
            std::vector<std::string> wantBuilt, wantAll, gotBuilt, gotAll;
            // The expected "+" names come from the systems really present in the built group, not
            // from the printed marks.
            for (const auto& system : groups[g].second->systems())
                wantBuilt.push_back(frame::SystemName(*system));
            for (const frame::GroupEntry& e : listed.entries)
                wantAll.emplace_back(e.name);
            const std::string header = "key " + std::to_string(listed.key) + " (" +
                                       std::to_string(wantBuilt.size()) + " of " +
                                       std::to_string(wantAll.size()) + " built)";
            EXPECT_NE(std::find(lines.begin(), lines.end(), header), lines.end())
                << c.scene << ": " << header;
            for (const std::string& line : Section(lines, "key " + std::to_string(listed.key) + " (")) {
                gotAll.push_back(NameOf(line));
                if (line.starts_with("  + ")) gotBuilt.push_back(NameOf(line));
            }
            EXPECT_EQ(gotAll, wantAll) << c.scene << " key " << listed.key;
            EXPECT_EQ(gotBuilt, wantBuilt) << c.scene << " key " << listed.key;
            built += wantBuilt.size();
            entries += wantAll.size();
        }
        EXPECT_EQ(lines.back(),
                  "total: " + std::to_string(built) + " of " + std::to_string(entries) + " built")
            << c.scene;
    }
}

TEST(ListGroups, MarksEachEntryWithItsPassArgumentAndWhyItIsMissing) {
    const auto key0 = Section(Listing("home"), "key 0 (");
    // Stops the test before the lines below index into a section that is too short.
    ASSERT_EQ(key0.size(), 9u);
    EXPECT_EQ(key0[0], "  + InputSystem (update)");
    EXPECT_EQ(key0[1], "  + HapticSystem (late)");
    EXPECT_EQ(key0[2], "  + AnalyticsSystem (update) AnalitycsType.Home");
    EXPECT_EQ(key0[3], frame::kDebugToolsBuilt
                           ? "  + SrWrapperSystem (update)  [debug tools]"
                           : "  - SrWrapperSystem (update)  [debug tools only, left out]");
    EXPECT_EQ(key0[4], "  + DestroySystem (cleanup)");
}

TEST(ListGroups, AnUnknownSceneIsRefusedAndLogged) {
    std::vector<std::string> logged;
    // The sink captures logged by reference, so the previous sink has to be back in place before
    // this function returns.
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { logged.emplace_back(t); });
    engine::Log::SetEnabled(true);
    std::ostringstream out;
    const bool listed = frame::ListGroups(out, "menu");
    engine::Log::SetEnabled(false);
    engine::Log::SetSink(previous);
    EXPECT_FALSE(listed);
    EXPECT_EQ(out.str(), "");
    // ElementsAre with a single matcher demands exactly one message, so a second log line fails as
    // well.
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("unknown scene 'menu'")));
}

} // namespace

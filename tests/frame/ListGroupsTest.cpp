#include "frame/groups/ListGroups.h"
#include "frame/GroupCheck.h"

#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ListGroups, PrintsEachGroupKeyOfTheScene) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"home", {"key 0", "key 1", "key 2"}},
        {"game", {"key 0", "key 1", "key 2", "key 3"}},
        {"oneshot", {"key 0", "key 1", "key 3"}},
    };
    for (const auto& [scene, keys] : cases) {
        std::ostringstream out;
        ASSERT_TRUE(frame::ListGroups(out, scene));
        std::vector<std::string> headings;
        for (const std::string& line : Lines(out.str()))
            if (line.starts_with("key ")) headings.push_back(line.substr(0, line.find(" (")));
        EXPECT_EQ(headings, keys) << scene;
    }
}

struct DestroySystem : ecs::CleanupSystem {};

TEST(ListGroups, PrintsSystemsUnderTheirGroupWithTheirPass) {
    frametest::ScopedFactories factories;
    factories.Set("DestroySystem", [](std::string_view) { return std::make_unique<DestroySystem>(); });
    std::ostringstream out;
    ASSERT_TRUE(frame::ListGroups(out, "home"));
    const auto lines = Lines(out.str());
    const auto key0 =
        std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("key 0 ("); });
    const auto key1 =
        std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("key 1 ("); });
    ASSERT_NE(key0, lines.end());
    EXPECT_NE(std::find(key0, key1, "  DestroySystem (cleanup)"), key1);
}

TEST(ListGroups, AnUnknownSceneIsRefusedAndLogged) {
    std::vector<std::string> logged;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { logged.emplace_back(t); });
    engine::Log::SetEnabled(true);
    std::ostringstream out;
    const bool listed = frame::ListGroups(out, "menu");
    engine::Log::SetEnabled(false);
    engine::Log::SetSink(previous);
    EXPECT_FALSE(listed);
    EXPECT_EQ(out.str(), "");
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("unknown scene 'menu'")));
}

} // namespace

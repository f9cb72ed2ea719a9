/*
 * Checks how links are handed to the system's opener, how a failed start is reported, and how a
 * locale is turned into a language name. The link tests work on process-wide state: one swaps in a
 * launcher that records its arguments, the other points PATH at an empty folder so that the launch
 * itself fails.
 */
#include "engine/Application.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

TEST(Application, TheLinkReachesTheHandlerAsOneArgumentWhateverItHolds) {
    std::vector<std::vector<std::string>> calls;
    auto previous = engine::Application::SetLauncher([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    const std::string link = "mailto:a@b.example?body=x y; rm -rf ~ $(id) `id` \"q\" 'q' & | > <";
    EXPECT_TRUE(engine::Application::OpenURL(link));
    ASSERT_EQ(calls.size(), 1u);
    // The argument list has exactly two entries, so the spaces, quotes and backticks stay inside
    // one string and are not split into further arguments.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", link}));
    {
        LogCapture log;
        EXPECT_FALSE(engine::Application::OpenURL(""));
        // Still one call: an empty link is refused before the launcher is reached.
        EXPECT_EQ(calls.size(), 1u);
    }
    // The recording launcher refers to the local calls, so the earlier one goes back in before
    // calls is destroyed.
    engine::Application::SetLauncher(previous);
}

TEST(Application, AHandlerThatCannotStartIsAFailureWithALogLine) {
    engine::Application::SetLauncher({}); // the real one
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    const std::string empty = ::testing::TempDir() + "knot-no-programs";
    std::filesystem::create_directories(empty);
    // The folder exists but holds no programs, so the search for xdg-open finds nothing.
    setenv("PATH", empty.c_str(), 1);
    LogCapture log;
    const bool opened = engine::Application::OpenURL("mailto:a@b.example");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("cannot start xdg-open"));
}

TEST(Application, TheLanguageIsNamedFromTheLocale) {
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_US", "English"},
        {"pt_BR.UTF-8@x", "Portuguese"},
        {"fr", "French"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"ja_JP.eucJP", "Japanese"},
        {"nb_NO.UTF-8", "Norwegian"},
    };
    // Region, encoding and modifier do not change the result: "pt_BR.UTF-8@x" is named from "pt",
    // just as "fr" is on its own.
    for (const auto& c : cases)
        EXPECT_EQ(engine::Application::LanguageName(c.locale), c.name) << c.locale;
    EXPECT_FALSE(engine::Application::version().empty());
    EXPECT_FALSE(engine::Application::operatingSystem().empty());
    EXPECT_FALSE(engine::Application::deviceModel().empty());
}

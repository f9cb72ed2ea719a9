/*
 * Feeds texts to the level list parser and checks the list and the flag it writes. An entry counts
 * only if, without the whitespace around it, it is wholly a decimal int with at most one sign;
 * others are dropped and the rest keep their order and duplicates.
 */
#include "board/level/RemoteExtentions.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

using board::RemoteExtentions::LevelListParser;

namespace {

struct ParseCase {
    std::string text;
    // True only for a text of length zero; a lone blank or comma gives false with an empty list.
    bool empty;
    std::vector<int> list;
};

// Quoted with escapes, so a tab or a line break reads as \t or \n in the test's name.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class LevelListParserCases : public testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(LevelListParserCases, ReadsNumbersInTextOrder) {
    const auto& c = GetParam();
    // Starts as the opposite of the expected value, so a parser that never writes it fails.
    bool empty = !c.empty;
    std::vector<int> list{42, 43}; // a stale list must not leak into the result
    LevelListParser(c.text, empty, list);
    EXPECT_EQ(empty, c.empty);
    EXPECT_EQ(list, c.list);
}

// Numbers one past either end of int are dropped, not clamped.
INSTANTIATE_TEST_SUITE_P(Texts, LevelListParserCases,
                         testing::Values(ParseCase{"", true, {}}, ParseCase{"1,2,3", false, {1, 2, 3}},
                                         ParseCase{" 12 , 7 ,x,3", false, {12, 7, 3}},
                                         ParseCase{"\t8\r\n,9 ", false, {8, 9}},
                                         ParseCase{"1,,2,", false, {1, 2}},
                                         ParseCase{"5,5,3,5", false, {5, 5, 3, 5}},
                                         ParseCase{"+4,-2,-0", false, {4, -2, 0}},
                                         ParseCase{"+-3,--1,4x,1 2,0x10,1.5,+", false, {}},
                                         ParseCase{"2147483647,2147483648,-2147483648,-2147483649",
                                                   false,
                                                   {2147483647, std::numeric_limits<int>::min()}},
                                         ParseCase{" ", false, {}}, ParseCase{",", false, {}}));

// The text splits into 1, a blank, x and an empty end; only x is logged.
TEST(LevelListParser, LogsEntriesThatAreNotNumbersButNotBlankOnes) {
    LogCapture log;
    bool empty = true;
    std::vector<int> list;
    LevelListParser("1, ,x,", empty, list);
    EXPECT_EQ(list, std::vector<int>{1});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("'x'"));
}

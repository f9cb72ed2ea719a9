/*
 * Follows sheet data from CSV text to game records. ReadSheet splits the text into rows of cells,
 * FillData turns those rows into typed records by visiting the fields each record lists, and an
 * importer looked up by name writes its records as JSON; the builders of sheet addresses are
 * checked besides. Faults in a sheet are collected as problems and do not stop the reading. Their
 * rows and columns count from 1, with the header as row 1.
 */
#include "sheet-import/Importers.h"
#include "sheet-import/SheetRecords.h"
#include "sheet-import/SheetTable.h"

#include "board/level/Level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sheets::ReadSheet;
using Rows = std::vector<std::vector<std::string>>;

// A quoted cell may hold commas and line breaks, and a doubled quote inside it stands for one
// quote. The line break that ends the last row adds no empty row, and empty text gives no rows at
// all.
TEST(SheetTable, ReadsCsvAsItsStandardSaysWithEveryRowAsWideAsTheWidest) {
    const struct {
        const char* name;
        const char* csv;
        Rows rows;
    } cases[] = {
        {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CR LF, the first cell intact", "name,id\r\nLevel 1,7\r\n", {{"name", "id"}, {"Level 1", "7"}}},
        {"no line break at the end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"quoted comma, quote and line break",
         "\"x, y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
         {{"x, y", "say \"hi\"", "two\r\nlines"}}},
        {"empty cells kept", "a,,c\n,,\n", {{"a", "", "c"}, {"", "", ""}}},
        {"short rows padded", "a,b,c\n1\n", {{"a", "b", "c"}, {"1", "", ""}}},
        {"a quoted empty cell", "\"\",b\n", {{"", "b"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sheets::SheetTable t = ReadSheet(c.csv);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_TRUE(t.problems.empty());
    }
}

// Each case breaks the quoting once. A quote inside an unquoted cell stays as text, text after a
// closing quote is joined on, so "1"x reads 1x, and a quote that is never closed takes in the rest
// of the input, leaving one row of two cells.
TEST(SheetTable, AMisquotedCellIsReportedWhereItIsAndTheRestIsRead) {
    const struct {
        const char* csv;
        Rows rows;
        std::size_t row, column;
    } cases[] = {
        {"a,b\"c,d\n1,2\n", {{"a", "b\"c", "d"}, {"1", "2", ""}}, 1, 2},
        {"a,b\n\"1\"x,2\n", {{"a", "b"}, {"1x", "2"}}, 2, 1},
        {"a,\"open\n1,2\n", {{"a", "open\n1,2\n"}}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        const sheets::SheetTable t = ReadSheet(c.csv);
        EXPECT_EQ(t.rows, c.rows);
        ASSERT_EQ(t.problems.size(), 1u);
        EXPECT_EQ(t.problems[0].row, c.row);
        EXPECT_EQ(t.problems[0].column, c.column);
    }
}

TEST(SheetTable, TheAddressesEncodeTheIdsSoTheyCannotChangeThePathOrTheQuery) {
    EXPECT_EQ(sheets::CsvExportUrl("https://sheets.test", "AbC-1_x", "42"),
              "https://sheets.test/spreadsheet/ccc?key=AbC-1_x&usp=sharing&output=csv&id=KEY&gid=42");
    EXPECT_EQ(sheets::EditUrl("https://sheets.test", "AbC", "7"),
              "https://sheets.test/spreadsheets/d/AbC/edit#gid=7");
    // Unescaped, this key would add a query parameter and climb the path. Its &, = and / become
    // %26, %3D and %2F, while the dots stay as they are.
    EXPECT_EQ(sheets::CsvExportUrl("https://s", "a&gid=1/../x", "0 #"),
              "https://s/spreadsheet/ccc?key=a%26gid%3D1%2F..%2Fx&usp=sharing&output=csv&id=KEY&gid=0%20%23");
}

namespace {

// Every kind of field a sheet fills.
struct Sample {
    int count = -1;
    float speed = -1;
    bool on = false;
    std::string label = "unset";
    board::LevelDifficulty difficulty = board::LevelDifficulty::Level1;
    std::vector<int> steps;
    std::vector<float> weights;
    std::vector<std::string> names;
    engine::Vec3 at{};
    engine::Color tint{};

    // Ties column names to members: the visitor is called with each pair and converts by the
    // member's type. Self is a template parameter, so const and mutable records can share the
    // list. A column whose name is not listed here is reported as a problem.
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("count", s.count);
        v("speed", s.speed);
        v("on", s.on);
        v("label", s.label);
        v("difficulty", s.difficulty);
        v("steps", s.steps);
        v("weights", s.weights);
        v("names", s.names);
        v("at", s.at);
        v("tint", s.tint);
    }
};

std::vector<Sample> Fill(const std::string& csv, std::vector<sheets::SheetProblem>& problems) {
    const sheets::SheetTable t = ReadSheet(csv);
    return sheets::FillData<Sample>(t, problems);
}

} // namespace

TEST(SheetRecords, EachFieldIsFilledFromItsColumnByItsType) {
    std::vector<sheets::SheetProblem> problems;
    // Row 1 names the columns, row 2 is skipped whatever it holds, and records start at row 3. Row
    // 5 has a speed but no first cell, which ends the records, so row 6 is not read although its
    // first cell is filled.
    const auto records = Fill("count,speed,on,label,difficulty,steps,weights,names,at,tint,notes\r\n"
                              "the designers' notes row,,,,,,,,,,\r\n"
                              "3,1.5,True,first,4,1;2;3,0.5;2,a;;b,\"(1, 2.5, -3)\",#ff8000,free text\r\n"
                              "4,,false,,,,,,,,\r\n"
                              ",99,,,,,,,,,\r\n"
                              "5,,,,,,,,,,\r\n",
                              problems);
    ASSERT_EQ(records.size(), 2u) << "records end before the first row with an empty first cell";
    const Sample& a = records[0];
    EXPECT_EQ(a.count, 3);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_TRUE(a.on);
    EXPECT_EQ(a.label, "first");
    // A number in an enum column counts from 0, so 4 gives Level5.
    EXPECT_EQ(a.difficulty, board::LevelDifficulty::Level5);
    EXPECT_EQ(a.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(a.names, (std::vector<std::string>{"a", "b"})) << "empty names are dropped";
    EXPECT_FLOAT_EQ(a.at.y, 2.5f);
    EXPECT_FLOAT_EQ(a.at.z, -3);
    EXPECT_NEAR(a.tint.g, 128 / 255.f, 0.01f);
    const Sample& b = records[1];
    EXPECT_EQ(b.count, 4);
    EXPECT_FLOAT_EQ(b.speed, -1) << "an empty cell leaves the field as constructed";
    EXPECT_EQ(b.label, "unset");
    ASSERT_EQ(problems.size(), 1u);
    // The unknown column is reported once, at its header, and not again for the text in the rows
    // below.
    EXPECT_EQ(problems[0].row, 1u);
    EXPECT_EQ(problems[0].column, 11u) << "the notes column names no field";
}

// A cell is taken whole or not at all: 12abc does not give 12, and 1;x;3 does not give a list of 1
// and 3.
TEST(SheetRecords, ABadCellIsReportedByRowAndColumnAndLeavesItsFieldWhileTheImportGoesOn) {
    const struct {
        const char* column;
        const char* cell;
    } cases[] = {
        {"count", "12abc"},  {"count", "1.5"},   {"speed", "fast"}, {"on", "maybe"}, {"difficulty", "Level9"},
        {"difficulty", "6"}, {"steps", "1;x;3"}, {"at", "(1, 2)"},  {"tint", "red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.cell);
        std::vector<sheets::SheetProblem> problems;
        // The bad cell lands in row 3, column 2. It is quoted so that the comma of (1, 2) stays
        // inside it, and the empty cell in the row after it must add no problem.
        const auto records =
            Fill(std::string("label,") + c.column + "\nnotes,\nok,\"" + c.cell + "\"\nnext,\n", problems);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].label, "ok") << "the rest of the row is read";
        EXPECT_EQ(records[1].label, "next");
        const Sample fresh;
        EXPECT_EQ(records[0].count, fresh.count);
        EXPECT_EQ(records[0].steps, fresh.steps);
        EXPECT_EQ(records[0].difficulty, fresh.difficulty);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].row, 3u);
        EXPECT_EQ(problems[0].column, 2u);
    }
}

TEST(SheetRecords, TheLevelImporterWritesTheLevelDatabasesRecords) {
    const sheets::Importer* levels = sheets::FindImporter("level");
    ASSERT_NE(levels, nullptr);
    std::vector<sheets::SheetProblem> problems;
    const std::string json = levels->toJson(ReadSheet("name,id,sceneName,difficulty,duration\nnotes,,,,"
                                                      "\nLevel 1,1,Level_1,2,0\nLevel 2,2,Level_2,0,90\n"),
                                            problems);
    EXPECT_TRUE(problems.empty());
    const auto list = common::Json::parse(json);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["sceneName"], "Level_1");
    EXPECT_EQ(list[0]["difficulty"], 2);
    EXPECT_EQ(list[1]["duration"], 90);
    // No column fills this field, yet it is written with its default value.
    EXPECT_EQ(list[1]["keepPlayingBonusTime"], 0);
}

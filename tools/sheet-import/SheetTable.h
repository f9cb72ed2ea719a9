#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One tab of a designers' spreadsheet, exported as CSV text (comma-separated, RFC 4180), read into
// a table of texts; and the service addresses of that tab.
namespace sheets {

// A cell the reader could not take as written, by its place (both from 1, as a spreadsheet
// counts them).
struct SheetProblem {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string what;
};

// Rows of cells, every row as wide as the widest (shorter ones padded with empty cells).
struct SheetTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<SheetProblem> problems;

    std::size_t width() const { return rows.empty() ? 0 : rows.front().size(); }
};

// Quoted cells may hold commas, doubled quotes and line breaks; rows end at CR LF or LF; a text
// that ends without a line break ends its last row. A stray quote inside an unquoted cell, text
// after a closing quote and a quote left open are reported and the text is kept as written.
SheetTable ReadSheet(std::string_view csv);

// The list separator inside one cell ("1;2;3").
inline constexpr char Determiner = ';';

// The CSV export of tab gridId of sheet id at the service's address base ("https://host"), and
// the tab's edit page. The ids are percent-encoded, so no id can change the path or the query.
std::string CsvExportUrl(std::string_view base, std::string_view id, std::string_view gridId);
std::string EditUrl(std::string_view base, std::string_view sheetId, std::string_view gridId);

} // namespace sheets

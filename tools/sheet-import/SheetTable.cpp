/*
 * Reads CSV text into a rectangular table in one pass and builds two web addresses with encoded
 * ids. Characters gather in a cell, cells in a row and rows in the table, a comma or line break
 * closing what it ends. Bad quoting adds a problem to the table and reading goes on.
 */
#include "SheetTable.h"

#include <algorithm>
#include <cstdio>

namespace sheets {
namespace {

// Unreserved characters of a URI stay; everything else is %XX.
std::string Encoded(std::string_view text) {
    std::string out;
    // Unsigned, so a byte such as 0xC3 gives %C3 and not a sign-extended value too long for the
    // buffer.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

SheetTable ReadSheet(std::string_view csv) {
    SheetTable table;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;     // inside a quoted cell
    bool wasQuoted = false;  // the cell began with a quote (and it closed)
    bool rowStarted = false; // the row has a character or a separator
    // The place comes from what is already finished, so call this before endCell: two finished
    // rows and one finished cell give row 3, column 2.
    auto problem = [&](std::string what) {
        table.problems.push_back({table.rows.size() + 1, row.size() + 1, std::move(what)});
    };
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endCell();
        table.rows.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = false;
                wasQuoted = true;
            }
            continue;
        }
        if (c == ',') {
            rowStarted = true;
            endCell();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break; without the skip, the LF would add a row with one empty
            // cell.
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            endRow();
        } else if (c == '"') {
            rowStarted = true;
            if (cell.empty() && !wasQuoted) {
                quoted = true;
            } else {
                problem("a quote inside a cell that does not start with one; kept as written");
                cell += c;
            }
        } else {
            rowStarted = true;
            if (wasQuoted) {
                problem("text after the closing quote; kept as written");
                wasQuoted = false;
            }
            cell += c;
        }
    }
    if (quoted) problem("a quote is left open at the end of the sheet; the rest is this cell");
    // After "a,b\n" nothing is pending, so no extra row appears; after "a," rowStarted is set, so
    // the empty last cell is kept.
    if (rowStarted || quoted || !cell.empty()) endRow();
    std::size_t width = 0;
    for (const auto& r : table.rows)
        width = std::max(width, r.size());
    // FillData indexes rows by the header's columns without a bounds check, so it relies on this
    // equal width.
    for (auto& r : table.rows)
        r.resize(width);
    return table;
}

std::string CsvExportUrl(std::string_view base, std::string_view id, std::string_view gridId) {
    return std::string(base) + "/spreadsheet/ccc?key=" + Encoded(id) +
           "&usp=sharing&output=csv&id=KEY&gid=" + Encoded(gridId);
}

std::string EditUrl(std::string_view base, std::string_view sheetId, std::string_view gridId) {
    return std::string(base) + "/spreadsheets/d/" + Encoded(sheetId) + "/edit#gid=" + Encoded(gridId);
}

} // namespace sheets

// Fills designer records from a spreadsheet tab exported as CSV, for the designers who keep level
// and settings tables in a shared sheet. The game runs offline, so the tab is read from a file;
// --url prints the addresses of the tab's export and edit page.
//
//   sheet-import --type level --csv levels.csv [--out levels.json]
//   sheet-import --url https://sheets.example SHEET_ID GRID_ID
#include "Importers.h"
#include "SheetTable.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::cerr << "usage: sheet-import --type T --csv FILE [--out FILE]\n"
                 "       sheet-import --url BASE SHEET_ID GRID_ID\n"
                 "record types:\n";
    for (const sheets::Importer& i : sheets::Importers())
        std::cerr << "  " << i.type << "  " << i.what << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--url") {
        std::cout << sheets::CsvExportUrl(args[1], args[2], args[3]) << "\n"
                  << sheets::EditUrl(args[1], args[2], args[3]) << "\n";
        return 0;
    }
    std::string type, csv, out;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--type")
            type = args[i + 1];
        else if (args[i] == "--csv")
            csv = args[i + 1];
        else if (args[i] == "--out")
            out = args[i + 1];
        else
            return Usage();
    }
    if (args.size() % 2 != 0 || type.empty() || csv.empty()) return Usage();
    const sheets::Importer* importer = sheets::FindImporter(type);
    if (!importer) {
        std::cerr << "sheet-import: no record type \"" << type << "\"\n";
        return Usage();
    }
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
        std::cerr << "sheet-import: cannot read " << csv << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sheets::SheetTable table = sheets::ReadSheet(text.str());
    std::vector<sheets::SheetProblem> problems = std::move(table.problems);
    const std::string json = importer->toJson(table, problems);
    for (const sheets::SheetProblem& p : problems)
        std::cerr << csv << ": row " << p.row << ", column " << p.column << ": " << p.what << "\n";
    if (out.empty()) {
        std::cout << json;
    } else {
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        if (!(file << json)) {
            std::cerr << "sheet-import: cannot write " << out << "\n";
            return 2;
        }
    }
    return problems.empty() ? 0 : 1;
}

#pragma once
#include "SheetTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sheets {

// A record type the sheets can fill: its name on the command line, and the records of a table as
// the JSON list its designer asset holds.
struct Importer {
    std::string_view type;
    std::string_view what;
    std::function<std::string(const SheetTable&, std::vector<SheetProblem>&)> toJson;
};

const std::vector<Importer>& Importers();
const Importer* FindImporter(std::string_view type);

} // namespace sheets

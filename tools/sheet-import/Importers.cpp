/*
 * Keeps the list of record types a sheet can fill, each tying a type name to a function that makes
 * JSON text from a table. Cells that fail to convert go to the caller's problem list.
 */
#include "Importers.h"

#include "SheetRecords.h"

#include "board/level/Level.h"
#include "common/json/JsonWriter.h"

namespace sheets {
namespace {

template <common::JsonRecord T>
std::string AsJsonList(const SheetTable& table, std::vector<SheetProblem>& problems) {
    const std::vector<T> records = FillData<T>(table, problems);
    common::JsonWriter w;
    common::WriteJson(w, records);
    return common::Json::parse(w.Take()).dump(2) + "\n";
}

} // namespace

const std::vector<Importer>& Importers() {
    static const std::vector<Importer> importers = {
        {"level",
         "levels of the level database (name, id, sceneName, difficulty, duration, keepPlayingBonusTime)",
         AsJsonList<board::SceneLevel>},
    };
    return importers;
}

// The pointer stays valid because the list is a function-local static; an unknown type gives null.
const Importer* FindImporter(std::string_view type) {
    for (const Importer& i : Importers())
        if (i.type == type) return &i;
    return nullptr;
}

} // namespace sheets

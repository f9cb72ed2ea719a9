#pragma once
#include "board/levelfile/LevelFileData.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class Setting;

namespace board {

struct ParseResult {
    std::optional<LevelFileData> data; // set only when problems is empty
    std::vector<Problem> problems;
};

// Reads a level file's JSON text: shapes, types and ranges of every key, unknown keys refused.
// Cross-references and the rules of play are ValidateLevel's business.
ParseResult ParseLevelFile(std::string_view text);

// Reads, parses and validates a level file, every check but the solver's (the level checker
// proves winnability). A level with any problem is refused: each problem goes to the engine log
// as one line naming the file and the object, and nothing is returned.
std::optional<LevelFileData> LoadLevelFile(const std::filesystem::path& file, const Setting& settings);

} // namespace board

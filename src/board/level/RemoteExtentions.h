#pragma once
#include <string_view>
#include <vector>

namespace board::RemoteExtentions {

// Reads a remote comma-separated list of whole numbers. empty is true only for the empty
// text. Each piece may carry surrounding white space and a sign; a piece that is not a
// 32-bit number is skipped (logged unless blank). Order and repeats are kept.
void LevelListParser(std::string_view text, bool& empty, std::vector<int>& list);

} // namespace board::RemoteExtentions

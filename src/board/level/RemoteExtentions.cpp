/*
 * Splits a text at commas and keeps the pieces that read as an int. LevelListParser runs Trim and
 * then ParseInt on each piece, and both work on views into the caller's text without copying it.
 */
#include "board/level/RemoteExtentions.h"

#include "engine/Log.h"

#include <charconv>
#include <string>

namespace board::RemoteExtentions {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view piece, int& value) {
    const char* first = piece.data();
    const char* last = first + piece.size();
    // One sign at most; from_chars reads a minus itself but not a plus.
    const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
    // Refuses a bare sign and a double one; without this, "+-5" would lose its plus and be read as
    // -5.
    if (digits == last || *digits < '0' || *digits > '9') return false;
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The number must fill the piece: "12a" fails although value already holds 12, so value counts
    // only on true.
    return ec == std::errc{} && end == last;
}

} // namespace

void LevelListParser(std::string_view text, bool& empty, std::vector<int>& list) {
    list = {};
    empty = text.empty();
    if (empty) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        int value = 0;
        if (ParseInt(piece, value))
            list.push_back(value);
        else if (!piece.empty())
            engine::Log::Warning("Remote: level list entry '" + std::string(piece.substr(0, 32)) +
                                 "' is not a whole number; skipped");
        if (comma == std::string_view::npos) break;
        // After the comma in "1," start equals the length, where substr is still valid and gives a
        // blank piece.
        start = comma + 1;
    }
}

} // namespace board::RemoteExtentions

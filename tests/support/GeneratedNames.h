#pragma once
#include <string>

// "User", three digits from 100 to 999, then "4": the form of the names the game makes up.
inline bool IsGeneratedName(const std::string& s) {
    const auto digit = [&](std::size_t i, char low) { return s[i] >= low && s[i] <= '9'; };
    return s.size() == 8 && s.rfind("User", 0) == 0 && digit(4, '1') && digit(5, '0') && digit(6, '0') &&
           s[7] == '4';
}

#pragma once
#include "SheetTable.h"

#include "common/json/JsonFields.h"
#include "engine/Math.h"
#include "engine/Palette.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Typed records filled from a sheet, field by field through the records' own field list (the one
// their JSON uses): row 1 names the fields, row 2 is the designers' notes, records start at row 3
// and end before the first row whose first cell is empty.
namespace sheets {

namespace detail {

inline std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

template <class T> bool ParseNumber(std::string_view text, T& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

inline std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find(Determiner, start);
        parts.push_back(
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// One value from its text; the reason when it cannot be that type.
template <class T> std::optional<std::string> Convert(std::string_view text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "True" || text == "TRUE" || text == "1")
            out = true;
        else if (text == "false" || text == "False" || text == "FALSE" || text == "0")
            out = false;
        else
            return "should be true or false";
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        constexpr auto names = common::kEnumNames<T>;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                out = static_cast<T>(i);
                return std::nullopt;
            }
        int raw = 0;
        if (ParseNumber(text, raw) && raw >= 0 && raw < common::kEnumCount<T>) {
            out = static_cast<T>(raw);
            return std::nullopt;
        }
        return "is not one of its values";
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        std::string inner(text);
        std::erase(inner, '(');
        std::erase(inner, ')');
        float xyz[3];
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            const std::size_t cut = inner.find(',', start);
            if ((cut == std::string::npos) != (i == 2)) return "should be three numbers, (x, y, z)";
            if (!ParseNumber(std::string_view(inner).substr(start, cut - start), xyz[i]))
                return "should be three numbers, (x, y, z)";
            start = cut + 1;
        }
        out = {xyz[0], xyz[1], xyz[2]};
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        if (text.empty() || text.front() != '#' || !engine::ParseHexColor(text, out))
            return "should be a colour, #rrggbb or #rrggbbaa";
        return std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!ParseNumber(text, out))
            return std::is_integral_v<T> ? "should be a whole number" : "should be a number";
        return std::nullopt;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        T list;
        for (std::string_view part : Parts(text)) {
            if (part.empty() && std::is_same_v<E, std::string>) continue; // empty names are dropped
            E element{};
            if (auto why = Convert(part, element)) return "part \"" + std::string(part) + "\" " + *why;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return std::nullopt;
    } else {
        return "has a type the sheet cannot fill";
    }
}

} // namespace detail

// The records of the table, in row order. A cell that is not its field's type is reported with
// its row and column, leaves the field as constructed and the import goes on; a column naming no
// field is reported once.
template <common::JsonRecord T>
std::vector<T> FillData(const SheetTable& table, std::vector<SheetProblem>& problems) {
    std::vector<T> records;
    for (std::size_t r = 2; r < table.rows.size() && !detail::WithoutCr(table.rows[r][0]).empty(); ++r)
        records.emplace_back();
    if (table.rows.empty()) return records;
    const auto& names = table.rows[0];
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string name = detail::WithoutCr(names[c]);
        if (name.empty()) continue;
        bool known = false;
        T probe{};
        T::Fields(probe, [&](std::string_view field, auto&) { known = known || field == name; });
        if (!known) {
            problems.push_back({1, c + 1, "\"" + name + "\" names no field; the column is skipped"});
            continue;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string cell = detail::WithoutCr(table.rows[i + 2][c]);
            if (cell.empty()) continue;
            T::Fields(records[i], [&](std::string_view field, auto& value) {
                if (field != name) return;
                auto converted = value; // a bad cell leaves the field as it was
                if (auto why = detail::Convert(cell, converted))
                    problems.push_back({i + 3, c + 1, name + " \"" + cell + "\" " + *why});
                else
                    value = std::move(converted);
            });
        }
    }
    return records;
}

} // namespace sheets

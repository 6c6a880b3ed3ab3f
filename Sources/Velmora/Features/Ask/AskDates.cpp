/*
 * Reads a loosely written date in three steps: blanks come off the ends, the rest is split at
 * dashes into the numbers it holds, and the first three become year, month and day. Pieces that
 * are not numbers vanish rather than fail, so position counts among the surviving numbers only.
 */
#include "Features/Ask/AskDates.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <unicode/uchar.h>

#include "Ask/CalendarMoment.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

// Blanks of every width (the space separators) and tabs; line breaks are not
// among them.
bool isBlank(std::int32_t c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

// A piece of decimal digits only, after at most one "+"; past the 64-bit
// range, the largest value.
std::optional<std::int64_t> number(std::string_view piece) {
    if (piece.starts_with('+')) piece.remove_prefix(1);
    if (piece.empty() ||
        !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

// Empty pieces drop out as words do: "2024--5" gives 2024 and 5, while "2024-03-05T10:00" gives
// just 2024 and 3, which parse reads as March 1.
std::vector<std::int64_t> numbers(std::string_view text) {
    std::vector<std::int64_t> found;
    while (!text.empty()) {
        const auto dash = text.find('-');
        const std::string_view piece = text.substr(0, dash);
        if (const auto value = number(piece)) found.push_back(*value);
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
    }
    return found;
}

}  // namespace

std::optional<Date> AskDates::parse(const std::optional<std::string>& text, const Calendar& calendar) {
    if (!text) return std::nullopt;
    const std::vector<std::int64_t> parts = numbers(trimmingCodePoints(*text, &isBlank));
    if (parts.size() < 2) return std::nullopt;
    const std::int64_t year = parts[0];
    const std::int64_t month = parts[1];
    // This comes before the casts below, so that year and month are known to fit an int.
    if (year < 1900 || year > 2200 || month < 1 || month > 12) return std::nullopt;
    // A day of 0 becomes 1 and 45 becomes 31, whatever the month; the month's own length is not
    // looked at here.
    const std::int64_t day = parts.size() > 2 ? std::clamp<std::int64_t>(parts[2], 1, 31) : 1;
    const auto moment =
        calendar.makeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!moment) return std::nullopt;
    return calendar_moment::date(*moment);
}

}  // namespace velmora

// The texts of Ask filter chips: sizes in decimal units with a full stop,
// dates in the caller's calendar and locale, date ranges as a day, a month or
// a year where they are one, and short folder names. The fixed words are
// English whatever the locale; only dates follow it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Ask/AskDateBound.hpp"
#include "Ask/AskDateField.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct AskFilterFormat {
    // "999 B", "1.5 GB", "5000 TB": at most two decimals, trailing zeros dropped.
    static std::string size(std::int64_t bytes);
    // The date from the template "MMMdy" ("Mar 5, 2025" in US English).
    static std::string day(Date date, const Calendar& calendar, std::string_view locale);
    // "on Mar 5, 2025", "in March 2025", "in 2024" for a bound that is exactly
    // one calendar day, month or year; nothing otherwise.
    static std::optional<std::string> period(const AskDateBound& bound, const Calendar& calendar,
                                             std::string_view locale);
    // "Added in March 2025", "Not opened since Dec 18, 2024", "Modified Mar 3,
    // 2025 to Mar 9, 2025" (the last day of a range is shown, not its end).
    static std::string date(AskDateField field, const AskDateBound& bound, const Calendar& calendar,
                            std::string_view locale);
    // "Home", "/", "iCloud Drive", or the last path component.
    static std::string folderName(std::string_view path);
};

}  // namespace velmora

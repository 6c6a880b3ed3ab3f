// Shared pieces of the Ask filter tests: readable printing of chips and
// clauses, and Berlin dates worked out without ICU, so that the calendar's
// answers are checked against an independent count.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterClause.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

inline std::string describe(const std::optional<Date>& date) {
    if (!date) return "-";
    return fmt::format("{}", std::chrono::duration_cast<std::chrono::seconds>(date->time_since_epoch()).count());
}

inline void PrintTo(const AskFilterClause& clause, std::ostream* out) {
    *out << clause.slot();
    if (const auto* min = std::get_if<AskFilterClause::MinSize>(&clause.value)) *out << " " << min->bytes;
    if (const auto* max = std::get_if<AskFilterClause::MaxSize>(&clause.value)) *out << " " << max->bytes;
    if (const auto* date = std::get_if<AskFilterClause::DateRange>(&clause.value))
        *out << " [" << describe(date->bound.start) << ", " << describe(date->bound.end) << ")";
    if (const auto* folder = std::get_if<AskFilterClause::Folder>(&clause.value)) *out << " " << folder->path;
}

inline void PrintTo(const AskFilterChip& chip, std::ostream* out) {
    *out << "{";
    PrintTo(chip.clause, out);
    *out << " | " << toText(chip.origin) << " | \"" << chip.phrase << "\"}";
}

namespace test {

// The first moment of a calendar day in Berlin: summer time (UTC+2) runs
// from 02:00 on the last Sunday of March to 03:00 on the last Sunday of
// October, so a midnight has +2 only strictly after the first and up to the second.
inline Date berlin(int y, unsigned m, unsigned d, int hour = 0) {
    using namespace std::chrono;
    const sys_days day{year{y} / month{m} / d};
    const sys_days march{year{y} / March / Sunday[last]};
    const sys_days october{year{y} / October / Sunday[last]};
    const int offset = day > march && day <= october ? 2 : 1;
    return Date{day} + hours{hour - offset};
}

// Wednesday 18 June 2025, 15:00 in Berlin.
inline Date june18() { return berlin(2025, 6, 18, 15); }

inline const Calendar& berlinMondays() {
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

}  // namespace test
}  // namespace velmora

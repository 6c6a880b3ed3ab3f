/*
 * Converts presets to their texts and back, and to day ranges counted back from the anchor's start
 * of day. The text lookup searches the list of cases through the forward mapping, so a new preset
 * needs an entry in both.
 */
#include "Features/TimeRange/RangePreset.hpp"

#include "DateRange/DateSeconds.hpp"

namespace velmora {

std::string_view RangePresets::rawValue(RangePreset preset) {
    switch (preset) {
        case RangePreset::days30:
            return "30D";
        case RangePreset::days90:
            return "90D";
        case RangePreset::months6:
            return "6M";
        case RangePreset::year1:
            return "1Y";
        case RangePreset::custom:
            break;
    }
    return "Custom";
}

std::optional<RangePreset> RangePresets::fromRaw(std::string_view text) {
    for (const auto preset : allCases)
        if (rawValue(preset) == text) return preset;
    return std::nullopt;
}

std::optional<DayRange> RangePresets::range(RangePreset preset, Date anchor, const Calendar& calendar) {
    const double day = calendar.startOfDay(secondsSince1970(anchor));
    std::optional<double> other;
    switch (preset) {
        case RangePreset::days30:
            // The anchor's day counts too, hence 29 steps for 30 days: Mar 30 gives Mar 1 to Mar
            // 30.
            other = calendar.adding(CalendarUnit::day, -29, day);
            break;
        case RangePreset::days90:
            other = calendar.adding(CalendarUnit::day, -89, day);
            break;
        case RangePreset::months6:
        case RangePreset::year1: {
            const auto back = preset == RangePreset::months6 ? calendar.adding(CalendarUnit::month, -6, day)
                                                             : calendar.adding(CalendarUnit::year, -1, day);
            // The extra day keeps the anchor's date from appearing at both ends: six months back
            // from Sep 15 is Mar 15, so the range starts on Mar 16.
            if (back) other = calendar.adding(CalendarUnit::day, 1, *back);
            break;
        }
        case RangePreset::custom:
            return std::nullopt;
    }
    if (!other) return std::nullopt;
    return DayRange::spanning(dateFromSeconds(*other), dateFromSeconds(day), calendar);
}

}  // namespace velmora

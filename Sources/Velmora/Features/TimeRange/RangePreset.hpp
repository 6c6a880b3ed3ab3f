// The windows the Time Range page offers by name: the last 30 or 90 days, 6
// months or a year up to an anchor day, or a custom range the user sets.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Features/TimeRange/DayRange.hpp"

namespace velmora {

enum class RangePreset { days30, days90, months6, year1, custom };

struct RangePresets {
    static constexpr std::array<RangePreset, 5> allCases{RangePreset::days30, RangePreset::days90,
                                                         RangePreset::months6, RangePreset::year1,
                                                         RangePreset::custom};
    // "30D", "90D", "6M", "1Y", "Custom": also the control's label, untranslated.
    static std::string_view rawValue(RangePreset preset);
    // Exact, case-sensitive match of one of the five texts.
    static std::optional<RangePreset> fromRaw(std::string_view text);
    // The days of the preset up to the anchor's day; none for `custom` or
    // when the calendar cannot step back.
    static std::optional<DayRange> range(RangePreset preset, Date anchor, const Calendar& calendar);
};

}  // namespace velmora

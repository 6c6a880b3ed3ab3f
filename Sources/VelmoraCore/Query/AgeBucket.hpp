// The age buckets of a folder investigation (7, 30, 182 and 365 days, older,
// no date), in their fixed order; stored under their case names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class AgeBucket { last7Days, last30Days, last6Months, lastYear, older, undated };

struct AgeBuckets {
    static constexpr std::array<AgeBucket, 6> allCases{AgeBucket::last7Days,   AgeBucket::last30Days,
                                                       AgeBucket::last6Months, AgeBucket::lastYear,
                                                       AgeBucket::older,       AgeBucket::undated};

    static std::string_view rawValue(AgeBucket bucket);
    static std::optional<AgeBucket> fromRaw(std::string_view text);
    // "7d", "30d", "6mo", "1y", "Older", "None" (the last two localised).
    static std::string shortLabel(AgeBucket bucket);
    // "Last 7 days", "8 to 30 days", "1 to 6 months", "6 to 12 months",
    // "Over a year", "No date" (the first and last two localised).
    static std::string displayName(AgeBucket bucket);
};

}  // namespace velmora

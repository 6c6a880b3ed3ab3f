// What one selected range of the Time Range page holds: the bytes inside,
// outside and undated, the folders that received the most of the range, and
// the largest files on either side.
#pragma once

#include <vector>

#include "DateRange/DateRangeTypes.hpp"

namespace velmora {

struct TimeRangeResults {
    static constexpr std::size_t maxFolders = 10;
    static constexpr int maxFiles = 6;

    DateRangeBreakdown breakdown;
    std::vector<DatedFolderRow> folders;     // at most 10, most bytes in the range first
    std::vector<DatedFileRow> insideFiles;   // at most 6
    std::vector<DatedFileRow> outsideFiles;  // at most 6

    bool operator==(const TimeRangeResults&) const = default;
};

}  // namespace velmora

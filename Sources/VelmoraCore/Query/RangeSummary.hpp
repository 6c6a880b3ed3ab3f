// What a date range holds: bytes inside, outside and without a date, by
// category, the folders that received them and the largest files.
#pragma once

#include <cstdint>
#include <vector>

#include "DateRange/DateRangeTypes.hpp"
#include "Query/QueryFileRow.hpp"

namespace velmora {

struct RangeSummary {
    FileDateField field = FileDateField::modified;
    Date start{};
    Date end{};
    std::int64_t inRangeBytes = 0;
    std::int64_t inRangeFileCount = 0;
    std::int64_t outsideBytes = 0;
    std::int64_t undatedBytes = 0;
    std::vector<CategoryRollupRow> byCategory{};
    std::vector<DatedFolderRow> topFolders{};
    std::vector<QueryFileRow> largestFiles{};
    bool missingAddedDates = false;  // asked by date added, and the scan holds none

    bool operator==(const RangeSummary&) const = default;
};

}  // namespace velmora

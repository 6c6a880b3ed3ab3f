// The values that the date queries return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DateRange/DateInterval.hpp"
#include "DateRange/FileDateField.hpp"
#include "Model/Category.hpp"

namespace velmora {

// Bytes and files of one category.
struct CategoryRollupRow {
    Category category = Category::other;
    std::int64_t totalAllocSize = 0;
    std::int64_t fileCount = 0;

    bool operator==(const CategoryRollupRow&) const = default;
};

// One side of a date breakdown: in range, outside, or undated.
struct DateRangeSide {
    std::int64_t allocSize = 0;
    std::int64_t fileCount = 0;
    std::vector<CategoryRollupRow> byCategory{};

    bool operator==(const DateRangeSide&) const = default;
};

// A scan's files split by one date and one interval.
struct DateRangeBreakdown {
    FileDateField field = FileDateField::modified;
    DateInterval interval{};
    DateRangeSide inRange{};
    DateRangeSide outside{};
    DateRangeSide undated{};

    std::int64_t total() const { return inRange.allocSize + outside.allocSize + undated.allocSize; }
    std::int64_t totalFileCount() const { return inRange.fileCount + outside.fileCount + undated.fileCount; }
    bool operator==(const DateRangeBreakdown&) const = default;
};

// One folder of a date query. Identity: path.
struct DatedFolderRow {
    std::string path;
    std::int64_t inRangeBytes = 0;
    std::int64_t outsideBytes = 0;
    std::int64_t inRangeFileCount = 0;
    std::int64_t undatedBytes = 0;

    std::int64_t totalBytes() const { return inRangeBytes + outsideBytes + undatedBytes; }
    bool operator==(const DatedFolderRow&) const = default;
};

// One file of a date query. Identity: path.
struct DatedFileRow {
    std::string path;
    std::int64_t allocSize = 0;
    Date date{};
    std::optional<Category> category{};

    bool operator==(const DatedFileRow&) const = default;
};

// Bytes and files of one calendar day, week or month.
struct DateHistogramBucket {
    Date start{};
    std::int64_t allocSize = 0;
    std::int64_t fileCount = 0;

    bool operator==(const DateHistogramBucket&) const = default;
};

}  // namespace velmora

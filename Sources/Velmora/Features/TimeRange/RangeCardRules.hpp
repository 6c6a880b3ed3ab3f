// What the split bar, the two side cards and the folders card show, from the
// page's range results: shares and their texts, the picked inside files and
// the reclaim row, the file rows' detail lines and the folders' bar scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace RangeCardRules {

// The split bar: the inside share of both sides (a zero sum counts as 1),
// the 2-point gap only when both hold bytes, the inside part's width.
double insideShare(std::int64_t inside, std::int64_t outside);
double gap(std::int64_t inside, std::int64_t outside);
double insideWidth(double width, std::int64_t inside, std::int64_t outside);
// "· 25.0%".
std::string legendShare(double share);

// A side's share of the scanned total, "12.5%"; "0.0%" for a total of 0.
std::string sideShare(std::int64_t bytes, std::int64_t total);
inline constexpr std::size_t legendCategories = 4;

// The reclaim row over the picked inside files (ticks of other files count
// nowhere): "Review & reclaim" or "Review & reclaim 2.00 GB", "Select files"
// or "2 selected".
struct Picked {
    std::size_t count = 0;
    std::int64_t bytes = 0;
};
Picked picked(const std::vector<DatedFileRow>& files, const std::set<std::string>& selected);
std::string reclaimLabel(const Picked& picked);
std::string reclaimStatus(const Picked& picked);

// "Mar 5, 2026 · ~/Movies/a.mov" (month and year for month buckets).
std::string fileDetail(const DatedFileRow& file, DateBucketGranularity granularity, const Calendar& calendar,
                       const std::string& locale);
// The folder a file row's "Investigate Folder" opens.
std::string parentFolder(const std::string& path);

// The folders card: the largest in-range plus outside bytes (1 without
// rows or bytes), a row's share added in whole percent (halves away from
// zero) and the fractions of the bar its parts fill.
double folderScale(const std::vector<DatedFolderRow>& rows);
long folderShare(const DatedFolderRow& row);
double fraction(std::int64_t bytes, double scale);

}  // namespace RangeCardRules

}  // namespace velmora

/*
 * Turns byte counts and file rows into numbers and texts, and keeps no state of its own.
 * insideWidth builds on the two functions before it: it takes the gap off the width, then gives
 * the inside part its insideShare of the rest. Both reclaim texts start from one Picked total, so
 * the count and the bytes come from the same files. folderScale yields a divisor for fraction,
 * which puts the rows' bars on one common scale.
 */
#include "Features/TimeRange/RangeCardRules.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Design/Formatting/Formatting.hpp"
#include "Features/TimeRange/TimeRangeCards.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

double RangeCardRules::insideShare(std::int64_t inside, std::int64_t outside) {
    const std::int64_t sum = inside + outside;
    return static_cast<double>(inside) / static_cast<double>(std::max<std::int64_t>(sum, 1));
}

double RangeCardRules::gap(std::int64_t inside, std::int64_t outside) {
    return inside >= 1 && outside >= 1 ? 2 : 0;
}

// With a width of 102, 1 byte inside and 3 outside, the gap takes 2 and the inside part gets 100 ×
// 0.25 = 25. The floor of 0 covers a width smaller than the gap.
double RangeCardRules::insideWidth(double width, std::int64_t inside, std::int64_t outside) {
    return std::max(0.0, (width - gap(inside, outside)) * insideShare(inside, outside));
}

std::string RangeCardRules::legendShare(double share) {
    return "· " + formatShare(share * 100);
}

std::string RangeCardRules::sideShare(std::int64_t bytes, std::int64_t total) {
    return formatShare(total > 0 ? static_cast<double>(bytes) / static_cast<double>(total) * 100 : 0);
}

RangeCardRules::Picked RangeCardRules::picked(const std::vector<DatedFileRow>& files,
                                              const std::set<std::string>& selected) {
    Picked out;
    for (const auto& file : TimeRangeCards::tickedInside(files, selected)) {
        ++out.count;
        out.bytes += file.allocSize;
    }
    return out;
}

std::string RangeCardRules::reclaimLabel(const Picked& picked) {
    if (picked.count == 0) return L10n::tr("Review & reclaim");
    return L10n::tr("Review & reclaim {}", ByteUnits::format(picked.bytes, " "));
}

std::string RangeCardRules::reclaimStatus(const Picked& picked) {
    if (picked.count == 0) return L10n::tr("Select files");
    return L10n::tr("{} selected", picked.count);
}

std::string RangeCardRules::fileDetail(const DatedFileRow& file, DateBucketGranularity granularity,
                                       const Calendar& calendar, const std::string& locale) {
    return TimeRangeCards::dateLabel(file.date, granularity, calendar, locale) + " · " +
           abbreviateHome(file.path);
}

std::string RangeCardRules::parentFolder(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

double RangeCardRules::folderScale(const std::vector<DatedFolderRow>& rows) {
    if (rows.empty()) return 1;
    std::int64_t largest = rows.front().inRangeBytes + rows.front().outsideBytes;
    for (const auto& row : rows) largest = std::max(largest, row.inRangeBytes + row.outsideBytes);
    return std::max(1.0, static_cast<double>(largest));
}

// 1 byte in range and 7 outside give 12.5, which becomes 13.
long RangeCardRules::folderShare(const DatedFolderRow& row) {
    const std::int64_t sum = std::max<std::int64_t>(row.inRangeBytes + row.outsideBytes, 1);
    return std::lround(static_cast<double>(row.inRangeBytes) / static_cast<double>(sum) * 100);
}

double RangeCardRules::fraction(std::int64_t bytes, double scale) {
    // The divisor is at least 1, so a scale of 0 cannot divide by zero, and bytes above the scale
    // fill no more than the whole bar.
    return std::clamp(static_cast<double>(bytes) / std::max(scale, 1.0), 0.0, 1.0);
}

}  // namespace velmora

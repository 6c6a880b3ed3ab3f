/*
 * Sorts a category rollup and derives the display rows and the stacked bar's segments from it,
 * then sizes bars for a given width. make() does the work that depends on the scan;
 * segmentWidths() builds on the segments and total it stored, so it can run again for each new
 * width.
 */
#include "Features/Overview/DistributionContent.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"

namespace velmora {

DistributionContent DistributionContent::make(const std::vector<CategoryRollupRow>& rollup, bool loading) {
    DistributionContent content;
    std::vector<CategoryRollupRow> sorted = rollup;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.totalAllocSize > b.totalAllocSize; });
    std::int64_t total = 0;
    // A negative size counts as 0, so it cannot shrink the total the shares are measured against.
    for (const auto& row : sorted) total += std::max<std::int64_t>(0, row.totalAllocSize);
    content.total = std::max<std::int64_t>(1, total);
    content.largest = sorted.empty() ? 1 : std::max<std::int64_t>(1, sorted.front().totalAllocSize);
    for (const auto& source : sorted) {
        Row row;
        row.category = source.category;
        row.name = Categories::displayName(source.category);
        row.bytes = source.totalAllocSize;
        row.fileCount = source.fileCount;
        // Sizes 60, 30 and 10 give a total of 100 and a largest of 60, so the 30 has a share of
        // 0.3 and a bar of 0.5.
        row.share = static_cast<double>(source.totalAllocSize) / static_cast<double>(content.total);
        row.barFraction = static_cast<double>(source.totalAllocSize) / static_cast<double>(content.largest);
        row.shareText = formatShare(row.share * 100.0);
        row.countText = L10n::plural(source.fileCount, "{} item", "{} items", formatCount(source.fileCount));
        row.bytesText = formatBytes(source.totalAllocSize);
        row.tooltip = row.name + " \u00B7 " + row.bytesText;
        // Copied before the move below, which leaves the row's strings unspecified.
        if (row.bytes > 0) content.segments.push_back(row);
        content.rows.push_back(std::move(row));
    }
    // Rows on hand suppress both flags, even while loading.
    content.showsSkeleton = sorted.empty() && loading;
    content.showsEmpty = sorted.empty() && !loading;
    return content;
}

std::vector<double> DistributionContent::segmentWidths(double barWidth) const {
    const auto n = static_cast<double>(segments.size());
    // Three segments have two gaps, 4 points: a bar of 104 leaves 100 to divide. The max keeps an
    // empty list from counting -1 gaps.
    const double gaps = segmentGap * std::max(n - 1, 0.0);
    const double room = std::max(0.0, barWidth - gaps);
    std::vector<double> widths;
    widths.reserve(segments.size());
    for (const auto& segment : segments)
        widths.push_back(
            std::max(minimumWidth, static_cast<double>(segment.bytes) * room / static_cast<double>(total)));
    return widths;
}

double DistributionContent::barWidth(double fraction, double trackWidth) {
    return std::max(minimumWidth, std::clamp(fraction, 0.0, 1.0) * std::max(0.0, trackWidth));
}

}  // namespace velmora

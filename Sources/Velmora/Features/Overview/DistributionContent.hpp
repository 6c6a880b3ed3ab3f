// The Overview's "Storage distribution" card worked out from the scan's
// category rollup: the rows largest first (equal sizes keep their order),
// each with its share of the total and its bar against the largest, the
// stacked bar's segments (categories with bytes only) and their widths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DateRange/DateRangeTypes.hpp"

namespace velmora {

struct DistributionContent {
    struct Row {
        Category category = Category::other;
        std::string name;
        std::int64_t bytes = 0;
        std::int64_t fileCount = 0;
        double share = 0;
        double barFraction = 0;
        std::string shareText;
        std::string countText;
        std::string bytesText;
        // "Media · 12.00 GB".
        std::string tooltip;
    };

    static constexpr double segmentGap = 2;
    static constexpr double minimumWidth = 2;

    std::vector<Row> rows;
    // The rows with bytes, in row order.
    std::vector<Row> segments;
    // At least 1, so that nothing divides by 0.
    std::int64_t total = 1;
    std::int64_t largest = 1;
    bool showsSkeleton = false;
    bool showsEmpty = false;

    static DistributionContent make(const std::vector<CategoryRollupRow>& rollup, bool loading);
    // Each segment's width in a bar of that width: its part of what the gaps
    // leave, never under 2 points.
    std::vector<double> segmentWidths(double barWidth) const;
    // A row bar's fill on a track of that width, never under 2 points.
    static double barWidth(double fraction, double trackWidth);
};

}  // namespace velmora

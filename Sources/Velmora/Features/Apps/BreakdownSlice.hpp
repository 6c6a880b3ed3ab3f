// One source of an application's footprint as the drill-down sheet shows it:
// every usable member of the rollup's breakdown, largest first (zero and
// negative values too), with its label, colour, share of the whole and the
// width of its segment in the stacked bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>

namespace velmora {

struct BreakdownSlice {
    std::string key;
    std::string label;
    QColor color;
    std::int64_t bytes = 0;
};

// The breakdown JSON's members, largest first (a stable sort on the bytes);
// none for text that is not a JSON object.
std::vector<BreakdownSlice> parsedBreakdown(const std::string& breakdownJSON);
// The sum of the slices' bytes, at least 1.
double breakdownDenominator(const std::vector<BreakdownSlice>& slices);
// Each slice's segment in a bar `width` wide with 2 between segments: its
// share of the width less 2, never below 2.
std::vector<double> segmentWidths(const std::vector<BreakdownSlice>& slices, double width);
// Each slice's share as a whole percentage ("75%").
std::vector<std::string> breakdownShares(const std::vector<BreakdownSlice>& slices);

}  // namespace velmora

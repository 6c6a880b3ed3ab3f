// The drill-down sheet's breakdown.
#include "Features/Apps/BreakdownSlice.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "State/AppSourceSlice.hpp"

namespace velmora {

std::vector<BreakdownSlice> parsedBreakdown(const std::string& breakdownJSON) {
    std::vector<BreakdownSlice> slices;
    for (auto& [key, bytes] : breakdownMembers(breakdownJSON)) {
        slices.push_back({key, AppSourceSlice::label(key), AppSourceSlice::color(key), bytes});
    }
    std::stable_sort(slices.begin(), slices.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
    return slices;
}

double breakdownDenominator(const std::vector<BreakdownSlice>& slices) {
    double total = 0;
    for (const auto& slice : slices) total += static_cast<double>(slice.bytes);
    return std::max(total, 1.0);
}

std::vector<double> segmentWidths(const std::vector<BreakdownSlice>& slices, double width) {
    const double denominator = breakdownDenominator(slices);
    std::vector<double> widths;
    for (const auto& slice : slices) {
        widths.push_back(std::max(2.0, width * static_cast<double>(slice.bytes) / denominator - 2));
    }
    return widths;
}

std::vector<std::string> breakdownShares(const std::vector<BreakdownSlice>& slices) {
    const double denominator = breakdownDenominator(slices);
    std::vector<std::string> shares;
    for (const auto& slice : slices) shares.push_back(formatShare(static_cast<double>(slice.bytes) / denominator * 100, 0));
    return shares;
}

}  // namespace velmora

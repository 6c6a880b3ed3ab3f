/*
 * Copies a timeline bucket into a bar and splits the bar's bytes by category.
 */
#include "Features/TimeRange/HistogramBar.hpp"

#include <array>

namespace velmora {

HistogramBar HistogramBar::from(const DayTimelineBucket& bucket) {
    return {bucket.start, bucket.end, bucket.bytes, bucket.fileCount, bucket.byCategory, bucket.topFolders};
}

std::vector<std::pair<Category, std::int64_t>> HistogramBar::categorySegments() const {
    std::array<std::int64_t, Categories::allCases.size()> sums{};
    std::int64_t listed = 0;
    for (const auto& entry : byCategory) {
        sums[static_cast<std::size_t>(entry.category)] += entry.bytes;
        listed += entry.bytes;
    }
    // With 100 bytes in the bar and 60 and 25 listed, the missing 15 go to other, on top of what
    // is already listed there. A list that adds up to more than the bar is left as it is.
    if (allocSize > listed) sums[static_cast<std::size_t>(Category::other)] += allocSize - listed;
    std::vector<std::pair<Category, std::int64_t>> segments;
    for (const auto category : Categories::allCases)
        if (const auto bytes = sums[static_cast<std::size_t>(category)]; bytes > 0)
            segments.emplace_back(category, bytes);
    return segments;
}

}  // namespace velmora

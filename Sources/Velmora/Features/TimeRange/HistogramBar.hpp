// One bucket of the Time Range page's histogram: its span, its bytes and
// files, and their split by category and by folder.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "DateRange/DayTimelineTypes.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct HistogramBar {
    Date start{};
    Date end{};  // excluded
    std::int64_t allocSize = 0;
    std::int64_t fileCount = 0;
    std::vector<DayTimelineCategory> byCategory;
    std::vector<DayTimelineFolder> topFolders;

    Date id() const { return start; }
    bool operator==(const HistogramBar&) const = default;

    static HistogramBar from(const DayTimelineBucket& bucket);

    // The bar's bytes per category in the theme's category order, a category
    // listed twice added up, the bytes no category claims counted as other,
    // and categories without bytes left out.
    std::vector<std::pair<Category, std::int64_t>> categorySegments() const;
};

}  // namespace velmora

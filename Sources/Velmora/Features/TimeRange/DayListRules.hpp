// The day list card's rules: its rows (the buckets holding bytes, newest
// first), the scale of their bars (the largest of all rows, hidden ones too),
// how many show, the header's count, each row's label and top folder, and
// whether a row is exactly the selected range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/HistogramBar.hpp"

namespace velmora {

namespace DayListRules {

inline constexpr std::size_t shownRows = 10;
inline constexpr std::size_t detailFolders = 3;

std::vector<HistogramBar> rows(const std::vector<HistogramBar>& bars);
double scale(const std::vector<HistogramBar>& rows);
std::size_t visibleCount(std::size_t rows, bool showAll);
// "5 days", "2 weeks", "1 months".
std::string countLabel(std::size_t rows, DateBucketGranularity granularity);
// "Tue, Mar 5", "Wk of Mar 4", "Mar 2024".
std::string label(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar,
                  const std::string& locale);
// The first top folder as the user finds it: "~/..." inside the home folder,
// else its whole path; empty without one.
std::string topFolderName(const HistogramBar& bar, const std::string& home);
bool isSelected(const HistogramBar& bar, const std::optional<DayRange>& selected, const Calendar& calendar);
// "Show Only This Week" for the menu, in the locale's title case.
std::string showOnlyTitle(DateBucketGranularity granularity, const std::string& locale);

}  // namespace DayListRules

}  // namespace velmora

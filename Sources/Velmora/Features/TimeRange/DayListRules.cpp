/*
 * Pure functions that turn histogram bars into the day list's rows and texts. rows() filters and
 * reverses the bars; scale() takes its result, and visibleCount() and countLabel() take a number
 * of rows. The granularity picks the wording, with month as the case left after day and week.
 */
#include "Features/TimeRange/DayListRules.hpp"

#include <algorithm>

#include <unicode/locid.h>

#include "DateRange/GranularityBucket.hpp"
#include "Features/TimeRange/TimeRangeCards.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::DayListRules {

std::vector<HistogramBar> rows(const std::vector<HistogramBar>& bars) {
    std::vector<HistogramBar> out;
    // Walking backwards gives the newest first only if the bars come in oldest first; nothing is
    // sorted here.
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar)
        if (bar->allocSize > 0) out.push_back(*bar);
    return out;
}

double scale(const std::vector<HistogramBar>& rows) {
    std::int64_t largest = 0;
    for (const auto& row : rows) largest = std::max(largest, row.allocSize);
    // Without rows the scale is 1, so that a length divided by it stays defined.
    return largest > 0 ? static_cast<double>(largest) : 1.0;
}

std::size_t visibleCount(std::size_t rows, bool showAll) {
    // With a limit of 10, 12 rows give 10 until showAll is set, and 7 rows give 7.
    return showAll || rows <= shownRows ? rows : shownRows;
}

std::string countLabel(std::size_t rows, DateBucketGranularity granularity) {
    const auto count = static_cast<std::int64_t>(rows);
    switch (granularity) {
        case DateBucketGranularity::day:
            return L10n::plural(count, "{} day", "{} days");
        case DateBucketGranularity::week:
            return L10n::plural(count, "{} week", "{} weeks");
        case DateBucketGranularity::month:
            break;
    }
    return L10n::plural(count, "{} month", "{} months");
}

std::string label(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar,
                  const std::string& locale) {
    switch (granularity) {
        case DateBucketGranularity::day:
            return DateText::localized(bar.start, "EEEMMMd", calendar, locale);
        case DateBucketGranularity::week:
            return "Wk of " + DateText::localized(bar.start, "MMMd", calendar, locale);
        case DateBucketGranularity::month:
            break;
    }
    return TimeRangeFormat::monthYear(bar.start, calendar, locale);
}

std::string topFolderName(const HistogramBar& bar, const std::string& home) {
    if (bar.topFolders.empty()) return {};
    return abbreviateHome(bar.topFolders.front().path, home);
}

// This is equality of whole-day ranges, not overlap: a selection of two weeks marks neither of its
// week rows.
bool isSelected(const HistogramBar& bar, const std::optional<DayRange>& selected, const Calendar& calendar) {
    return selected && *selected == TimeRangeCards::bucketDays(bar, calendar);
}

std::string showOnlyTitle(DateBucketGranularity granularity, const std::string& locale) {
    return L10n::tr("Show Only This {}", UnicodeText::titled(noun(granularity), icu::Locale(locale.c_str())));
}

}  // namespace velmora::DayListRules

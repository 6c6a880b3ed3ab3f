/*
 * Turns the chart's figures into finished label texts and centre points, keeping no state between
 * calls. Texts come from the shared formatters and positions from the chart scale, while the range
 * test and the marker's point come from the model's static rules. Points are then held within
 * insets from the plot's edges.
 */
#include "Features/TimeRange/RangeHistogramTooltips.hpp"

#include <algorithm>

#include <unicode/brkiter.h>
#include <unicode/stringoptions.h>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/TimeRange/RangeSplitBar.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// Segments past the third are dropped, with no row that sums up the rest.
constexpr std::size_t categoryRows = 3;

}  // namespace

// The null break iterator makes ICU use its own word iterator for the locale, so "added" becomes
// "Added".
std::string RangeHistogramTooltips::capitalized(const std::string& verb, const std::string& locale) {
    const icu::Locale where(locale.c_str());
    icu::UnicodeString text = UnicodeText::unicode(verb);
    // The first letter of each word: the rest keeps its case.
    return UnicodeText::utf8(text.toTitle(nullptr, where, U_TITLECASE_NO_LOWERCASE));
}

RangeHistogramTooltips::BarTooltip RangeHistogramTooltips::bar(
    const HistogramBar& bar, const DayRange& current, bool stacked, DateBucketGranularity granularity,
    const std::string& verb, const ChartScale& scale, const Calendar& calendar, const std::string& locale) {
    BarTooltip tip;
    // This one test decides the title's suffix, the swatch and whether categories may be listed.
    tip.inside = RangeHistogramModel::overlaps(bar, current);
    tip.title =
        TimeRangeFormat::bucket(bar, granularity, calendar, locale) + (tip.inside ? " · inside range" : "");
    tip.swatch = tip.inside ? Theme::color("accent") : RangeSplitBar::outsideColor();
    tip.verb = capitalized(verb, locale);
    tip.bytes = ByteUnits::format(bar.allocSize, " ");
    if (tip.inside && stacked) {
        for (const auto& [category, bytes] : bar.categorySegments()) {
            if (tip.categories.size() == categoryRows) break;
            tip.categories.push_back(
                {Theme::color(category), Categories::displayName(category), ByteUnits::format(bytes, " ")});
        }
    }
    tip.files = L10n::plural(bar.fileCount, "{} file", "{} files", formatCount(bar.fileCount));
    const QRectF plot = scale.plot();
    // The tooltip centres on the middle of the bucket's time span, and starts from the bar's top.
    const double x = scale.x((secondsSince1970(bar.start) + secondsSince1970(bar.end)) / 2);
    const double y = scale.y(static_cast<double>(bar.allocSize));
    // With a plot from 40 to 640, x stays within 120 to 560, so a bar at 50 gets its tooltip at
    // 120. In a plot narrower than both insets the right limit wins, as min is applied last. Since
    // y grows downward, max keeps the label from rising past the top inset.
    tip.centre = {std::min(plot.right() - barSideInset, std::max(x, plot.left() + barSideInset)),
                  std::max(y - barAbove, plot.top() + barTopInset)};
    return tip;
}

std::optional<RangeHistogramTooltips::EventTooltip> RangeHistogramTooltips::event(
    const GrowthEvent& event, const std::vector<RangeHistogramModel::Marker>& markers,
    const ChartScale& scale, DateBucketGranularity granularity, const Calendar& calendar,
    const std::string& locale) {
    const QRectF plot = scale.plot();
    if (plot.width() <= 0 || plot.height() <= 0) return std::nullopt;
    // Matched by id alone: the marker gives the position, the passed event the day and the bytes.
    const auto marker =
        std::find_if(markers.begin(), markers.end(),
                     [&](const RangeHistogramModel::Marker& m) { return m.event.id == event.id; });
    if (marker == markers.end()) return std::nullopt;
    const QPointF at = RangeHistogramModel::markerPoint(*marker, scale, granularity, calendar);
    EventTooltip tip;
    tip.day = TimeRangeFormat::day(event.openedAt, calendar, locale);
    tip.grew = L10n::tr("Grew ") + formatBytesAxis(event.deltaBytes);
    tip.centre = {std::min(plot.right() - eventSideInset, std::max(at.x(), plot.left() + eventSideInset)),
                  std::max(at.y() - eventAbove, plot.top() + eventTopInset)};
    return tip;
}

std::pair<RangeHistogramTooltips::HandleLabel, RangeHistogramTooltips::HandleLabel>
RangeHistogramTooltips::handleLabels(double left, double right, const QRectF& plot, const DayRange& current,
                                     DateBucketGranularity granularity, const Calendar& calendar,
                                     const std::string& locale) {
    // A band from 300 to 340 is narrow, so its labels move to 276 and 364, 88 apart instead of 40.
    // The shift follows the clamp, so a label can stand 24 nearer the plot's edge than the side
    // inset.
    const bool narrow = right - left < narrowBand;
    const double low = plot.left() + labelSideInset;
    const double high = plot.right() - labelSideInset;
    HandleLabel start{
        TimeRangeFormat::axis(current.start, granularity, calendar, locale),
        {std::min(high, std::max(left, low)) - (narrow ? labelShift : 0), plot.top() + labelTop}};
    // The clamp order mirrors the start label's: in a plot too small for both insets, start takes
    // the high limit and end the low one, which keeps start on the left.
    HandleLabel end{
        TimeRangeFormat::axis(current.end, granularity, calendar, locale),
        {std::max(low, std::min(high, right)) + (narrow ? labelShift : 0), plot.top() + labelTop}};
    return {start, end};
}

}  // namespace velmora

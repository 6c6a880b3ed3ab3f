// The chart scale.
#include "Design/Components/ChartScale.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Model/DateText.hpp"

namespace velmora {

QFont ChartScale::axisFont() {
    QFont font = Theme::fontTable().value(QStringLiteral("mono")).value<QFont>();
    font.setPixelSize(Theme::pixelSize(10.5));
    return font;
}

ChartScale::LabelBox ChartScale::dateLabelBox(double x, double top, double itemWidth) {
    constexpr double width = 80;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; an item
    // narrower than 80 gets its box at 0. In an item 300 wide, a mark at x = 290 would start its
    // box at 250, is moved to 220 and so gets right-aligned text.
    const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, itemWidth - width));
    Qt::Alignment align = Qt::AlignHCenter;
    if (left > x - width / 2) align = Qt::AlignLeft;
    if (left < x - width / 2) align = Qt::AlignRight;
    return {QRectF(left, top, width, xLabelStrip - 2), align | Qt::AlignVCenter};
}

double ChartScale::axisLabelWidth(const std::string& text) {
    // Built on the first call and reused, since make() may measure several labels each time a
    // chart is laid out.
    static const QFontMetricsF metrics(axisFont());
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

// The order matters: the ticks give the labels, the widest label gives the left column, and only
// then is the plot's width known.
ChartScale ChartScale::make(const Inputs& inputs, const Measure& measure) {
    ChartScale scale;
    scale.start_ = inputs.domainStart;
    // An end before the start collapses to a single instant, which x() and seconds() handle
    // separately.
    scale.end_ = std::max(inputs.domainStart, inputs.domainEnd);
    // NaN and infinity count as 0 and are then raised to 1, so the top that y() divides by is
    // never zero.
    const double maxValue = std::max(1.0, std::isfinite(inputs.maxValue) ? inputs.maxValue : 0.0);
    scale.ticks_ = niceByteTicks(maxValue, inputs.tickCount);
    // The top covers both the largest value and the last tick, so neither the tallest bar nor its
    // grid line leaves the plot.
    scale.top_ = scale.ticks_.empty() ? maxValue : std::max(maxValue, scale.ticks_.back());
    if (std::isfinite(inputs.minimumTop)) scale.top_ = std::max(scale.top_, inputs.minimumTop);
    double widest = 0;
    for (const double tick : scale.ticks_) {
        scale.tickLabels_.push_back(formatBytesAxis(byteCount(tick)));
        const std::string& label = scale.tickLabels_.back();
        widest = std::max(widest, measure ? measure(label) : axisLabelWidth(label));
    }
    const double left = widest + labelGap;
    const double width = std::max(0.0, inputs.size.width() - left);
    // For an item of 400 by 200 whose widest label is 44, the plot starts at x = 50 and measures
    // 350 by 174. An item too small for its labels gets an empty plot, not a negative one.
    const double height = std::max(0.0, inputs.size.height() - topMargin - xLabelStrip);
    scale.plot_ = QRectF(left, topMargin, width, height);
    return scale;
}

double ChartScale::x(double seconds) const {
    if (end_ <= start_) return plot_.left() + plot_.width() / 2;
    return plot_.left() + (seconds - start_) / (end_ - start_) * plot_.width();
}

double ChartScale::seconds(double x) const {
    // An empty domain or plot cannot be inverted, so the start is returned. Otherwise the result
    // is not clamped: an x left of the plot gives a time before the domain.
    if (end_ <= start_ || plot_.width() <= 0) return start_;
    return start_ + (x - plot_.left()) / plot_.width() * (end_ - start_);
}

double ChartScale::y(double bytes) const {
    // Item y grows downwards, so bytes are taken off the bottom edge. With the plot from 8 to 182,
    // half of the top lands at 95.
    return plot_.bottom() - bytes / top_ * plot_.height();
}

double ChartScale::bytes(double y) const {
    if (plot_.height() <= 0) return 0;
    return (plot_.bottom() - y) / plot_.height() * top_;
}

std::vector<DateAxisMarks::Mark> ChartScale::axisMarks(std::size_t pointCount,
                                                       const Calendar& calendar) const {
    return axisMarks(pointCount, calendar, DateText::systemLocale());
}

std::vector<DateAxisMarks::Mark> ChartScale::axisMarks(std::size_t pointCount, const Calendar& calendar,
                                                       const std::string& locale) const {
    // Thirty points ask for 8 dates, three points for 3.
    const std::size_t count = std::min<std::size_t>(pointCount, maxAxisDates);
    return DateAxisMarks::make(start_, end_, count, calendar, locale);
}

}  // namespace velmora

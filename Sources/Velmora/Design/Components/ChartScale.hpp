// The scale every chart of the app draws on: the plot rectangle inside the
// chart item (the y labels' column on the leading side, the x labels' strip
// under it, a margin on top), dates to x and bytes to y and back, and the
// tick values and labels of both axes. A value, worked out again whenever the
// item's size or the data's range changes; it needs no window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QRectF>
#include <QSizeF>

#include "Design/Components/DateAxisMarks.hpp"

namespace velmora {

class Calendar;

class ChartScale {
public:
    static constexpr double labelGap = 6;      // between the widest y label and the plot
    static constexpr double xLabelStrip = 18;  // the x labels' strip under the plot
    static constexpr double topMargin = 8;
    static constexpr int maxAxisDates = 8;

    // The width of a y-axis label as drawn.
    using Measure = std::function<double(const std::string&)>;

    struct Inputs {
        QSizeF size;             // the chart item
        double domainStart = 0;  // seconds since the Unix epoch
        double domainEnd = 0;
        double maxValue = 0;    // the largest value drawn, in bytes
        int tickCount = 3;      // y intervals asked of the tick rule
        double minimumTop = 0;  // a top the y domain reaches at least (marks above the bars)
    };

    ChartScale() = default;
    // Without a measure the labels are measured in the axis font.
    static ChartScale make(const Inputs& inputs, const Measure& measure = {});

    // Where a date label under the plot is drawn: an 80-point box centred on
    // its mark and kept inside the item, the text against the item's edge
    // where the box had to move.
    struct LabelBox {
        QRectF rect;
        Qt::Alignment align;
    };
    static LabelBox dateLabelBox(double x, double top, double itemWidth);
    // The axis labels' font (10.5 points, monospaced), and a label's width in it.
    static QFont axisFont();
    static double axisLabelWidth(const std::string& text);

    const QRectF& plot() const { return plot_; }
    double domainStart() const { return start_; }
    double domainEnd() const { return end_; }
    // The top of the y domain: at least 1 byte, the last tick and the
    // minimum top asked for.
    double top() const { return top_; }
    const std::vector<double>& ticks() const { return ticks_; }
    const std::vector<std::string>& tickLabels() const { return tickLabels_; }

    // A date in seconds to an x in the item, and back. A domain of one
    // instant sits in the plot's middle.
    double x(double seconds) const;
    double seconds(double x) const;
    // Bytes to a y in the item (0 at the plot's bottom), and back.
    double y(double bytes) const;
    double bytes(double y) const;

    // The marks of the x axis for that many points: at most min(n, 8), on
    // round instants of the domain with labels that differ (abbreviated month
    // and two-digit day; times within a day), in the locale given or that of
    // dates shown to people.
    std::vector<DateAxisMarks::Mark> axisMarks(std::size_t pointCount, const Calendar& calendar) const;
    std::vector<DateAxisMarks::Mark> axisMarks(std::size_t pointCount, const Calendar& calendar,
                                               const std::string& locale) const;

private:
    QRectF plot_;
    double start_ = 0;
    double end_ = 0;
    double top_ = 1;
    std::vector<double> ticks_;
    std::vector<std::string> tickLabels_;
};

}  // namespace velmora

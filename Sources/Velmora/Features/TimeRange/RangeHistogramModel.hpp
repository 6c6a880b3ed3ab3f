// The range histogram's model. Its static rules give the figures: the y
// ticks and top (lifted for the growth-event markers that float above their
// bars), the markers, the x axis's dates, which bars overlap the current
// range, the band's edges and the zone under a point (an edge of the band,
// inside it, outside, or a marker). The object holds the chart's inputs (set
// by the page, which owns the range), works out what QML draws (ticks, axis
// labels, band, handles, markers, hover) for the item's size, and passes
// pointer and key events to its selection editor, whose edits reach the page
// through `onDrag`, `onCommit` and `onSelectEvent`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>

#include "DateRange/DateBucketGranularity.hpp"
#include "Design/Components/ChartScale.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/HistogramBar.hpp"

namespace velmora {

class RangeSelectionEditor;

class RangeHistogramModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double chartWidth READ chartWidth WRITE setChartWidth NOTIFY layoutChanged)
    Q_PROPERTY(double chartHeight READ chartHeight WRITE setChartHeight NOTIFY layoutChanged)
    Q_PROPERTY(QRectF plotRect READ plotRect NOTIFY layoutChanged)
    // [{y, label}], [{x, text, inside}], [{x, y, large, label}]
    Q_PROPERTY(QVariantList ticks READ ticks NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList axisLabels READ axisLabels NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList markerItems READ markerItems NOTIFY stateChanged)
    // The band of the current range: {visible, left, right}.
    Q_PROPERTY(QVariantMap band READ band NOTIFY stateChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY stateChanged)
    Q_PROPERTY(bool startEmphasized READ startEmphasized NOTIFY stateChanged)
    Q_PROPERTY(bool endEmphasized READ endEmphasized NOTIFY stateChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY stateChanged)
    Q_PROPERTY(int hoveredBar READ hoveredBar NOTIFY stateChanged)
    Q_PROPERTY(int cursorShape READ cursorShape NOTIFY stateChanged)
    Q_PROPERTY(QString helpText READ helpText NOTIFY stateChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY stateChanged)
    // The hovered bar's plotted values, read out by assistive technology.
    Q_PROPERTY(QString hoveredValues READ hoveredValues NOTIFY stateChanged)
    // The hovered bar's tooltip {visible, x, y, title, inside, swatch, verb,
    // bytes, categories: [{swatch, name, bytes}], files}; the hovered
    // marker's {visible, x, y, day, grew}; while dragging the handles' labels
    // {visible, startText, startX, endText, endX, y}.
    Q_PROPERTY(QVariantMap barTooltip READ barTooltip NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap eventTooltip READ eventTooltip NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap handleLabels READ handleLabels NOTIFY stateChanged)

public:
    enum class Zone { startEdge, endEdge, inside, outside, marker };

    // A growth event on the chart: at the start of its bucket, floating 8 %
    // of the scale above its bar.
    struct Marker {
        GrowthEvent event;
        Date x{};
        double y = 0;
        bool operator==(const Marker&) const = default;
    };

    struct Figures {
        std::vector<Marker> markers;
        ChartScale scale;
    };

    static constexpr int tickCount = 4;
    static constexpr double markerLift = 0.08;
    static constexpr double markerHeadroom = 1.06;
    static constexpr double markerHitRadius = 10;
    // Bars outside the current range; the axis labels inside it.
    static QColor outsideColor() { return {46, 46, 54}; }
    static QColor insideLabel() { return {201, 216, 255}; }

    // The scale of the chart item for the bars and the markers of the events.
    static Figures figures(const std::vector<HistogramBar>& bars, const std::vector<GrowthEvent>& events,
                           DateBucketGranularity granularity, const Calendar& calendar, QSizeF size,
                           const ChartScale::Measure& measure = {});
    // The markers of the events opened within the bars, in the events' order.
    static std::vector<Marker> markers(const std::vector<HistogramBar>& bars,
                                       const std::vector<GrowthEvent>& events,
                                       DateBucketGranularity granularity, const Calendar& calendar,
                                       double maxValue);
    // The starts of every step-th bar, about eight at most.
    static std::vector<Date> axisDates(const std::vector<HistogramBar>& bars);
    static bool overlaps(const HistogramBar& bar, const DayRange& range);
    // Whether an axis date lies in the range (both ends included).
    static bool inside(Date date, const DayRange& range);

    // The band's left and right in the item for the range's whole buckets,
    // clamped into the plot; none when nothing of it is left.
    static std::optional<std::pair<double, double>> bandEdges(const DayRange& range, const ChartScale& scale,
                                                              DateBucketGranularity granularity,
                                                              const Calendar& calendar);
    // How near an edge the pointer grabs it in a band of that width.
    static double edgeTolerance(double bandWidth);
    // "Bytes added per day, Mar 3, 2026 to Mar 9, 2026 selected": the page's
    // range, months written with their year for month buckets.
    // A plotted value named as the chart names it: "Date Mar 3, 2026, Bytes
    // 12 GB" (the month and year for month buckets).
    static std::string valuesText(Date date, double bytes, DateBucketGranularity granularity,
                                  const Calendar& calendar, const std::string& locale);
    static std::string accessibilityLabel(const std::string& verb, DateBucketGranularity granularity,
                                          const DayRange& range, const Calendar& calendar,
                                          const std::string& locale);
    // The marker drawn at the middle of its bucket.
    static QPointF markerPoint(const Marker& marker, const ChartScale& scale,
                               DateBucketGranularity granularity, const Calendar& calendar);
    // The zone under the point, and for a marker the index of the first hit.
    static Zone zoneAt(QPointF point, const std::optional<DayRange>& range,
                       const std::vector<Marker>& markers, const ChartScale& scale,
                       DateBucketGranularity granularity, const Calendar& calendar,
                       std::size_t* markerIndex = nullptr);

    explicit RangeHistogramModel(QObject* parent = nullptr);
    RangeHistogramModel(const Calendar& calendar, QObject* parent = nullptr);
    ~RangeHistogramModel() override;

    // The chart's inputs (the page's).
    void setBars(std::vector<HistogramBar> bars, DateBucketGranularity granularity);
    void setRange(const DayRange& range);
    void setEvents(std::vector<GrowthEvent> events);
    void setStacked(bool stacked);
    void setSelectedEventId(std::optional<std::int64_t> id);
    // What the byte counts mean ("added" or "modified").
    void setVerb(std::string verb);
    // The first moment of the current day: no edit on the chart ends after it.
    void setToday(std::optional<Date> today);
    // A range held as if a drag were in progress; the page never sets one.
    void setFrozenDrag(std::optional<DayRange> range);
    std::function<void(const DayRange&)> onDrag;
    std::function<void(const DayRange&)> onCommit;
    std::function<void(const GrowthEvent&)> onSelectEvent;

    const std::vector<HistogramBar>& bars() const;
    DayRange current() const;
    bool stacked() const { return stacked_; }
    const ChartScale& scale() const;
    const Calendar& calendar() const { return *calendar_; }

    double chartWidth() const { return size_.width(); }
    void setChartWidth(double width);
    double chartHeight() const { return size_.height(); }
    void setChartHeight(double height);
    QRectF plotRect() const { return scale().plot(); }
    QVariantList ticks() const;
    QVariantList axisLabels() const;
    QVariantList markerItems() const;
    QVariantMap band() const;
    bool dragging() const;
    bool startEmphasized() const;
    bool endEmphasized() const;
    bool focused() const;
    void setFocused(bool focused);
    int hoveredBar() const;
    int cursorShape() const;
    QString helpText() const;
    QString accessibleLabel() const;
    QString hoveredValues() const;
    QVariantMap barTooltip() const;
    QVariantMap eventTooltip() const;
    QVariantMap handleLabels() const;

    // Pointer and keys, in the chart item's coordinates.
    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void dragTo(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void hoverAt(double x, double y);
    Q_INVOKABLE void leave();
    // An arrow key: step -1 or +1; always handled.
    Q_INVOKABLE void key(int step, bool shift, bool alt);
    Q_INVOKABLE void adjust(int step);

Q_SIGNALS:
    // The bars' layer needs painting: bars, current range or stacking changed.
    void barsChanged();
    void layoutChanged();
    void stateChanged();

private:
    void relayout();
    void afterEdit(const DayRange& before, bool wasDragging);

    std::unique_ptr<const Calendar> calendar_;
    std::unique_ptr<RangeSelectionEditor> editor_;
    std::vector<GrowthEvent> events_;
    bool stacked_ = false;
    std::optional<std::int64_t> selectedEventId_;
    std::string verb_ = "added";
    QSizeF size_;
    QPointF pressAt_;
};

}  // namespace velmora

// How the range histogram's selection is edited by pointer and keys: a press
// and drag creates a range, resizes it by either edge or moves it, in whole
// buckets; a click on a bar selects its bucket and a click on a growth marker
// its event; the arrow keys move the range (Shift the end edge, Alt the start
// edge). It owns no range: edits go out through `onDrag` (live) and
// `onCommit` (final), a marker click through `onSelectEvent`, synchronously,
// and the owner passes the page's range back in. The interaction state
// survives every change of the inputs, so a drag goes on while the page
// redraws with each reported range. Also the hover state (bar, marker, zone)
// and the cursor the chart shows.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointF>

#include "Features/TimeRange/RangeArithmetic.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"

namespace velmora {

class RangeSelectionEditor {
public:
    using Zone = RangeHistogramModel::Zone;
    enum class Cursor { arrow, sizeHorizontal, openHand, closedHand, pointingHand };
    enum class DragKind { create, resizeStart, resizeEnd, move };
    struct DragMode {
        DragKind kind = DragKind::create;
        Date anchor{};      // create: the date under the press
        DayRange origin{};  // resize and move: the range when the drag began
        Date grab{};        // move: the date under the press
        bool operator==(const DragMode&) const = default;
    };

    // Pointer travel below which a press is still a click.
    static constexpr double dragDistance = 3;

    // What the chart shows; the owner keeps these current.
    struct Inputs {
        std::vector<HistogramBar> bars;
        DateBucketGranularity granularity = DateBucketGranularity::day;
        DayRange range;  // the page's range
        std::optional<DayRange> frozenDrag;
        std::vector<RangeHistogramModel::Marker> markers;
        ChartScale scale;
        // The first moment of the current day: no edit ends after it.
        std::optional<Date> today;
    };

    explicit RangeSelectionEditor(const Calendar& calendar);

    Inputs inputs;
    std::function<void(const DayRange&)> onDrag;
    std::function<void(const DayRange&)> onCommit;
    std::function<void(const GrowthEvent&)> onSelectEvent;

    // The range drawn as selected: the drag's, else the frozen one, else the page's.
    DayRange current() const;
    bool isDragging() const { return mode_.has_value() || inputs.frozenDrag.has_value(); }
    const std::optional<DragMode>& mode() const { return mode_; }
    const std::optional<DayRange>& dragRange() const { return dragRange_; }
    const std::optional<Zone>& hoverZone() const { return hoverZone_; }
    // Indexes into the bars and markers.
    const std::optional<std::size_t>& hoveredBar() const { return hoveredBar_; }
    const std::optional<std::size_t>& hoveredMarker() const { return hoveredMarker_; }
    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }
    Cursor cursor() const { return cursor_; }
    static Cursor cursorOf(Zone zone);

    // A press at `start` now at `at` (the first call at the contact itself),
    // and its release.
    void drag(QPointF start, QPointF at);
    void release(QPointF start, QPointF at);
    // The pointer over the chart without a press, and leaving it.
    void hover(QPointF at);
    void leave();
    // An arrow key (step -1 or +1); always handled.
    void key(int step, bool shift, bool alt);
    // The accessibility increase (+1) and decrease (-1).
    void adjust(int step);

private:
    RangeArithmetic rules() const;
    Zone zoneAt(QPointF point, const std::optional<DayRange>& range, std::size_t* marker = nullptr) const;
    void report(const DayRange& range);

    const Calendar& calendar_;
    std::optional<DragMode> mode_;
    std::optional<Zone> pressZone_;
    std::optional<DayRange> dragRange_;
    std::optional<std::size_t> pressedMarker_;
    std::optional<Zone> hoverZone_;
    std::optional<std::size_t> hoveredBar_;
    std::optional<std::size_t> hoveredMarker_;
    bool focused_ = false;
    Cursor cursor_ = Cursor::arrow;
};

}  // namespace velmora

/*
 * Runs a press as a small state machine: the first drag call fixes the zone under the contact,
 * enough travel picks a drag mode, and release commits the result or treats the press as a click,
 * then clears the press state. While a mode is set, hover and leave do nothing. Date rules come
 * from a RangeArithmetic built from the inputs at each use, so inputs replaced in mid-drag take
 * effect at the next move.
 */
#include "Features/TimeRange/RangeSelectionEditor.hpp"

#include <cmath>

#include "DateRange/DateSeconds.hpp"

namespace velmora {

// The calendar is held by reference and must outlive the editor.
RangeSelectionEditor::RangeSelectionEditor(const Calendar& calendar) : calendar_(calendar) {}

DayRange RangeSelectionEditor::current() const {
    if (dragRange_) return *dragRange_;
    if (inputs.frozenDrag) return *inputs.frozenDrag;
    return inputs.range;
}

RangeArithmetic RangeSelectionEditor::rules() const {
    return RangeArithmetic(inputs.bars, inputs.granularity, calendar_, inputs.today);
}

RangeSelectionEditor::Zone RangeSelectionEditor::zoneAt(QPointF point, const std::optional<DayRange>& range,
                                                        std::size_t* marker) const {
    return RangeHistogramModel::zoneAt(point, range, inputs.markers, inputs.scale, inputs.granularity,
                                       calendar_, marker);
}

RangeSelectionEditor::Cursor RangeSelectionEditor::cursorOf(Zone zone) {
    switch (zone) {
        case Zone::startEdge:
        case Zone::endEdge:
            return Cursor::sizeHorizontal;
        case Zone::inside:
            return Cursor::openHand;
        case Zone::marker:
            return Cursor::pointingHand;
        case Zone::outside:
            break;
    }
    return Cursor::arrow;
}

void RangeSelectionEditor::drag(QPointF start, QPointF at) {
    // The zone is judged once, at the contact, so later moves across an edge or marker don't
    // change what the press does.
    if (!pressZone_) {
        std::size_t marker = 0;
        pressZone_ = zoneAt(start, current(), &marker);
        pressedMarker_.reset();
        if (*pressZone_ == Zone::marker) pressedMarker_ = marker;
        focused_ = true;
    }
    const RangeArithmetic arithmetic = rules();
    if (!mode_) {
        // Travel of (2, 2) is about 2.83 and still a click; (3, 0) starts a drag. Once a mode is
        // set this test is skipped, so going back to the start doesn't turn the drag into a click.
        if (std::hypot(at.x() - start.x(), at.y() - start.y()) < dragDistance) return;
        pressedMarker_.reset();
        hoveredBar_.reset();
        hoveredMarker_.reset();
        // The origin stays fixed for the whole drag: each move is worked out from it, not from the
        // previous result, so steps don't add up.
        const DayRange origin = dragRange_.value_or(inputs.range);
        const auto under = arithmetic.date(start.x(), inputs.scale);
        switch (*pressZone_) {
            case Zone::startEdge:
                mode_ = DragMode{DragKind::resizeStart, {}, origin, {}};
                break;
            case Zone::endEdge:
                mode_ = DragMode{DragKind::resizeEnd, {}, origin, {}};
                break;
            case Zone::inside:
                // Without a date the mode stays unset, and the next move tries again.
                if (!under) return;
                mode_ = DragMode{DragKind::move, {}, origin, *under};
                break;
            case Zone::outside:
            // Dragging from a marker creates a range as on empty ground; just a click selects its
            // event.
            case Zone::marker:
                if (!under) return;
                mode_ = DragMode{DragKind::create, *under, {}, {}};
                break;
        }
        cursor_ = mode_->kind == DragKind::move ? Cursor::closedHand : Cursor::sizeHorizontal;
    }
    const auto date = arithmetic.date(at.x(), inputs.scale);
    // With no date under the pointer the last drag range stands.
    if (!date) return;
    std::optional<DayRange> candidate;
    switch (mode_->kind) {
        case DragKind::create:
            candidate = arithmetic.snapped(mode_->anchor, *date);
            break;
        case DragKind::resizeStart:
            candidate = arithmetic.resizedStart(mode_->origin, arithmetic.nearestEdge(*date));
            break;
        case DragKind::resizeEnd:
            candidate = arithmetic.resizedEnd(mode_->origin, arithmetic.nearestEdge(*date));
            break;
        case DragKind::move: {
            // Grabbed on Mar 3 and now over Mar 5 with day buckets, steps is 2 and is applied to
            // both ends, which keeps the band's length in buckets.
            const int steps = arithmetic.bucketSteps(mode_->grab, *date);
            candidate = arithmetic.shifted(mode_->origin, steps, steps);
            break;
        }
    }
    // Moves that give the same range again are not reported. The first candidate is, even when it
    // equals the origin, because no drag range is set yet.
    if (!candidate || candidate == dragRange_) return;
    // Stored before the callback, so an owner that reads the current range inside it sees the new
    // one.
    dragRange_ = candidate;
    if (onDrag) onDrag(*candidate);
}

void RangeSelectionEditor::release(QPointF start, QPointF at) {
    if (mode_) {
        if (dragRange_ && onCommit) onCommit(*dragRange_);
    } else if (pressedMarker_) {
        // The inputs may have changed since the press, so the index is checked again.
        if (*pressedMarker_ < inputs.markers.size() && onSelectEvent)
            onSelectEvent(inputs.markers[*pressedMarker_].event);
    } else if ((pressZone_ == Zone::inside || pressZone_ == Zone::outside) &&
               inputs.scale.plot().contains(start)) {
        // A click counts where it was pressed, not where it was let go.
        const Date date = dateFromSeconds(inputs.scale.seconds(start.x()));
        for (const auto& bar : inputs.bars) {
            // The end is exclusive: a date on the border of two bars belongs to the later one.
            if (bar.start <= date && date < bar.end) {
                // A range names its last day, so a bar from Mar 1 to Apr 1 selects Mar 1 to Mar
                // 31. The max below keeps the end from falling before the start when a bar is
                // shorter than a day.
                const auto back = calendar_.adding(CalendarUnit::day, -1, secondsSince1970(bar.end));
                const Date last = back ? dateFromSeconds(*back) : bar.start;
                report(
                    rules().untilToday(DayRange::spanning(bar.start, std::max(bar.start, last), calendar_)));
                // Leaving at once also matters because the callbacks may have replaced the bars
                // being looped over.
                break;
            }
        }
    }
    // Cleared after the callbacks, so the drag's range stays current while the owner passes the
    // committed one back in. The zone is then judged against that page range.
    pressedMarker_.reset();
    pressZone_.reset();
    mode_.reset();
    dragRange_.reset();
    const Zone zone = zoneAt(at, inputs.range);
    hoverZone_ = zone;
    cursor_ = cursorOf(zone);
}

void RangeSelectionEditor::hover(QPointF at) {
    if (mode_) return;
    std::size_t marker = 0;
    const Zone zone = zoneAt(at, current(), &marker);
    hoverZone_ = zone;
    cursor_ = cursorOf(zone);
    hoveredMarker_.reset();
    if (zone == Zone::marker) hoveredMarker_ = marker;
    hoveredBar_.reset();
    // Over a marker no bar is hovered, so the two tooltips don't show together.
    if ((zone == Zone::inside || zone == Zone::outside) && inputs.scale.plot().width() > 0 &&
        inputs.scale.plot().contains(at)) {
        const Date date = dateFromSeconds(inputs.scale.seconds(at.x()));
        for (std::size_t i = 0; i < inputs.bars.size(); ++i) {
            if (inputs.bars[i].start <= date && date < inputs.bars[i].end) {
                hoveredBar_ = i;
                break;
            }
        }
    }
}

void RangeSelectionEditor::leave() {
    if (mode_) return;
    hoveredBar_.reset();
    hoveredMarker_.reset();
    hoverZone_.reset();
    cursor_ = Cursor::arrow;
}

// Clicks and keys have no live phase, so both callbacks get the same range, live first.
void RangeSelectionEditor::report(const DayRange& range) {
    if (onDrag) onDrag(range);
    if (onCommit) onCommit(range);
}

void RangeSelectionEditor::key(int step, bool shift, bool alt) {
    const DayRange base = dragRange_.value_or(inputs.range);
    const RangeArithmetic arithmetic = rules();
    // The two numbers are the steps of the start and the end. Shift wins when Alt is held too:
    // Shift with -1 pulls the end back one bucket.
    const auto moved = shift ? arithmetic.shifted(base, 0, step)
                       : alt ? arithmetic.shifted(base, step, 0)
                             : arithmetic.shifted(base, step, step);
    // A step that leaves the page's range as it is reports nothing.
    if (moved && *moved != inputs.range) report(*moved);
}

void RangeSelectionEditor::adjust(int step) {
    // Starts from the page's range even during a drag, unlike the arrow keys.
    const auto moved = rules().shifted(inputs.range, step, step);
    if (moved && *moved != inputs.range) report(*moved);
}

}  // namespace velmora

// Editing the range histogram's selection, as logs of the callbacks: clicks
// on a bar, a handle and a growth marker, drags that create, resize and move
// whole buckets, the click threshold, the state after a release, the arrow
// keys with Shift and Alt, and hover left alone during a drag. Day bars for
// 1 to 31 March 2026 (or weeks), Europe/Berlin with weeks from Monday.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "BucketBars.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Features/TimeRange/RangeSelectionEditor.hpp"

namespace velmora::test {

namespace {

using Editor = RangeSelectionEditor;

// The hour is added as elapsed seconds from the start of the day. On 29 March, when Berlin's
// clocks go forward, hour 12 would therefore be 13:00 local time.
Date rangeSelectionEditorDay(int month, int dayOfMonth, int hour = 0) {
    return dateFromSeconds(*berlin().makeDate(2026, month, dayOfMonth) + hour * 3600.0);
}

Date rangeSelectionEditorMarch(int dayOfMonth, int hour = 0) {
    return rangeSelectionEditorDay(3, dayOfMonth, hour);
}

// The last bucket is named by a day inside it: 31 March for days, and Sunday 26 April for the week
// that starts on the 20th.
std::vector<HistogramBar> rangeSelectionEditorBars(DateBucketGranularity granularity, Date from, Date to) {
    return bucketBars(granularity, from, to, berlin(), 1000);
}

// An editor over the bars with the page's range; the page takes every
// reported range back, as the Time Range page does.
struct Chart {
    Editor editor{berlin()};
    std::vector<std::string> log;

    // The callbacks capture this, so a Chart must stay where it was built; a copy's editor would
    // go on writing to the first one's log and inputs.
    explicit Chart(DayRange range, DateBucketGranularity granularity = DateBucketGranularity::day,
                   std::vector<GrowthEvent> events = {}) {
        editor.inputs.granularity = granularity;
        editor.inputs.bars = granularity == DateBucketGranularity::day
                                 ? rangeSelectionEditorBars(granularity, rangeSelectionEditorMarch(1),
                                                            rangeSelectionEditorMarch(31))
                                 : rangeSelectionEditorBars(granularity, rangeSelectionEditorDay(2, 2),
                                                            rangeSelectionEditorDay(4, 26));
        editor.inputs.range = range;
        // The fixed label width of 30 keeps the geometry independent of fonts. With 31 days across
        // at most 656 points, a day is no wider than about 21.
        auto figures =
            RangeHistogramModel::figures(editor.inputs.bars, events, granularity, berlin(),
                                         QSizeF(36 + 620, 210), [](const std::string&) { return 30.0; });
        // Markers and scale come from the same figures, so the points the tests compute match what
        // the editor hit-tests.
        editor.inputs.markers = figures.markers;
        editor.inputs.scale = figures.scale;
        // Stores the range as well as logging it, while onCommit only logs. A commit follows the
        // last drag, so the inputs already hold its range by then.
        editor.onDrag = [this](const DayRange& r) {
            log.push_back("drag " + text(r));
            editor.inputs.range = r;
        };
        editor.onCommit = [this](const DayRange& r) { log.push_back("commit " + text(r)); };
        editor.onSelectEvent = [this](const GrowthEvent& e) {
            log.push_back("event " + std::to_string(e.id));
        };
    }

    // The end is the last day in the range, not the day after: "3/12-3/12" is a range of one day.
    static std::string text(const DayRange& r) {
        const auto a = berlin().components(secondsSince1970(r.start));
        const auto b = berlin().components(secondsSince1970(r.end));
        return std::to_string(a->month) + "/" + std::to_string(a->day) + "-" + std::to_string(b->month) +
               "/" + std::to_string(b->day);
    }

    // The middle of the day's bar, on the plot's lower part.
    QPointF at(int dayOfMonth) const {
        // Noon keeps the point away from the bar's edges, where a range's handles can be.
        return {editor.inputs.scale.x(secondsSince1970(rangeSelectionEditorMarch(dayOfMonth, 12))), y()};
    }
    // Midnight is the left edge of a day's bar. The start handle is therefore at the start date,
    // but the end handle is at the day after the end: 15 March for a range to the 14th.
    QPointF atDate(Date date) const { return {editor.inputs.scale.x(secondsSince1970(date)), y()}; }
    double y() const { return editor.inputs.scale.plot().bottom() - 10; }

    // The editor has no separate call for a press; a drag whose two points are equal stands for
    // it.
    void click(QPointF point) {
        editor.drag(point, point);
        editor.release(point, point);
    }
    // Each step passes the point of the press, not the previous step, because the editor measures
    // a drag from where it began. Without steps this is the same as click().
    void dragTo(QPointF from, std::vector<QPointF> steps) {
        editor.drag(from, from);
        for (const QPointF& step : steps) editor.drag(from, step);
        editor.release(from, steps.empty() ? from : steps.back());
    }
};

using Log = std::vector<std::string>;

GrowthEvent rangeSelectionEditorGrowth(std::int64_t id, Date opened) {
    GrowthEvent value;
    value.id = id;
    value.openedAt = opened;
    return value;
}

}  // namespace

class RangeSelectionEditorTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clicks() {
        Chart bar({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        bar.click(bar.at(12));
        // A click inside the range does not keep it: 10 to 14 March shrinks to the clicked day.
        QCOMPARE(bar.log, (Log{"drag 3/12-3/12", "commit 3/12-3/12"}));

        Chart outside({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        outside.click(outside.at(20));
        QCOMPARE(outside.log, (Log{"drag 3/20-3/20", "commit 3/20-3/20"}));

        Chart handle({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        // Two points right of the edge is already over the bar of 10 March, yet the handle takes
        // the click and nothing is reported.
        handle.click(handle.atDate(rangeSelectionEditorMarch(10)) + QPointF(2, 0));
        QVERIFY(handle.log.empty());

        Chart marker({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)},
                     DateBucketGranularity::day,
                     {rangeSelectionEditorGrowth(7, rangeSelectionEditorMarch(20, 9))});
        const QPointF point =
            RangeHistogramModel::markerPoint(marker.editor.inputs.markers[0], marker.editor.inputs.scale,
                                             DateBucketGranularity::day, berlin());
        marker.click(point);
        // The marker wins over the day under it; a plain click on 20 March would have logged a
        // range, as above.
        QCOMPARE(marker.log, (Log{"event 7"}));
        // 2.9 points is still a click; 3 points starts a drag from the date
        // under the press, and no event is selected.
        marker.log.clear();
        marker.dragTo(point, {point + QPointF(2.9, 0)});
        QCOMPARE(marker.log, (Log{"event 7"}));
        marker.log.clear();
        // Straight down, so vertical movement counts towards the threshold too. The date under the
        // pointer does not change, which leaves a range of one day.
        marker.dragTo(point, {point + QPointF(0, 3)});
        QCOMPARE(marker.log, (Log{"drag 3/20-3/20", "commit 3/20-3/20"}));
    }

    void dragsCreateResizeAndMoveWholeBuckets() {
        Chart create({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        // The press on 20 March lies outside the range, so it anchors a new one. Dragging left
        // puts the anchor at the end: 18 to 20, then 15 to 20.
        create.dragTo(create.at(20), {create.at(18), create.at(15)});
        QCOMPARE(create.log, (Log{"drag 3/18-3/20", "drag 3/15-3/20", "commit 3/15-3/20"}));
        // Released over the new band: the cursor follows the zone there.
        QCOMPARE(create.editor.cursor(), Editor::Cursor::openHand);

        Chart start({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        start.dragTo(start.atDate(rangeSelectionEditorMarch(10)), {start.at(12), start.at(25)});
        // Noon is nearest the next midnight.
        QCOMPARE(start.log, (Log{"drag 3/13-3/14", "drag 3/14-3/14", "commit 3/14-3/14"}));

        Chart end({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        // The handle marks the midnight after the last day, so midnight of the 17th makes the 16th
        // the end. 20 April is beyond the bars and gives the last one, 31 March.
        end.dragTo(end.atDate(rangeSelectionEditorMarch(15)),
                   {end.atDate(rangeSelectionEditorMarch(17)), end.atDate(rangeSelectionEditorDay(4, 20))});
        QCOMPARE(end.log, (Log{"drag 3/10-3/16", "drag 3/10-3/31", "commit 3/10-3/31"}));

        // Moving at the last bucket reports the range once and then no more.
        Chart move({rangeSelectionEditorMarch(27), rangeSelectionEditorMarch(29)});
        move.dragTo(move.at(28), {move.at(30), move.at(31), move.at(31) + QPointF(40, 0)});
        // From 28 to 30 is two days, which moves 27-29 to 29-31. The later steps ask for more but
        // are held at the same range, and an unchanged range is not reported again.
        QCOMPARE(move.log, (Log{"drag 3/29-3/31", "commit 3/29-3/31"}));
        QVERIFY(!move.editor.mode().has_value());
        QVERIFY(!move.editor.dragRange().has_value());
        QCOMPARE(Chart::text(move.editor.current()), std::string("3/29-3/31"));
        // The pointer ended right of the plot: outside.
        QCOMPARE(move.editor.cursor(), Editor::Cursor::arrow);
        QCOMPARE(move.editor.hoverZone(), std::optional<Editor::Zone>(Editor::Zone::outside));
    }

    void aDragLeavesHoverAlone() {
        Chart chart({rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(14)});
        chart.editor.hover(chart.at(20));
        // Bars count from 0 at 1 March, so the 20th is index 19.
        QCOMPARE(chart.editor.hoveredBar(), std::optional<std::size_t>(19));
        QVERIFY(!chart.editor.focused());
        chart.editor.drag(chart.at(12), chart.at(12));
        // The press alone takes the focus, before the pointer has moved.
        QVERIFY(chart.editor.focused());
        chart.editor.drag(chart.at(12), chart.at(16));
        QVERIFY(!chart.editor.hoveredBar().has_value());
        QCOMPARE(chart.editor.cursor(), Editor::Cursor::closedHand);
        // Neither hover nor leave may change the cursor or set a hovered bar while the drag is on.
        chart.editor.hover(chart.at(3));
        chart.editor.leave();
        QVERIFY(!chart.editor.hoveredBar().has_value());
        QCOMPARE(chart.editor.cursor(), Editor::Cursor::closedHand);
        QVERIFY(chart.editor.isDragging());
        chart.editor.release(chart.at(12), chart.at(16));
        // Pressed on the 12th and released on the 16th: four days added to both ends of 10-14.
        QCOMPARE(chart.log.back(), std::string("commit 3/14-3/18"));
        QVERIFY(!chart.editor.isDragging());
    }

    void keys() {
        // A step of 1 is the right arrow, -1 the left. Plain arrows move both ends, Shift the end,
        // Alt the start, and with both held Shift wins. An empty log means the key had no effect,
        // as when an end would cross the other or leave the bars.
        struct Case {
            const char* name;
            DayRange range;
            DateBucketGranularity granularity;
            int step;
            bool shift;
            bool alt;
            Log log;
        };
        // In the last case 20 to 24 April first widens to the whole week, 20 to 26. That is the
        // last bar, so the step itself goes nowhere, but the widened range differs from the given
        // one and is still reported.
        const std::vector<Case> cases{
            {"right moves by a day",
             {rangeSelectionEditorMarch(4), rangeSelectionEditorMarch(10)},
             DateBucketGranularity::day,
             1,
             false,
             false,
             {"drag 3/5-3/11", "commit 3/5-3/11"}},
            {"right at the last bucket",
             {rangeSelectionEditorMarch(25), rangeSelectionEditorMarch(31)},
             DateBucketGranularity::day,
             1,
             false,
             false,
             {}},
            {"shift-left on one bucket",
             {rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(10)},
             DateBucketGranularity::day,
             -1,
             true,
             false,
             {}},
            {"alt-right on one bucket",
             {rangeSelectionEditorMarch(10), rangeSelectionEditorMarch(10)},
             DateBucketGranularity::day,
             1,
             false,
             true,
             {}},
            {"alt-shift-right moves the end",
             {rangeSelectionEditorMarch(4), rangeSelectionEditorMarch(10)},
             DateBucketGranularity::day,
             1,
             true,
             true,
             {"drag 3/4-3/11", "commit 3/4-3/11"}},
            {"alt-left moves the start",
             {rangeSelectionEditorMarch(4), rangeSelectionEditorMarch(10)},
             DateBucketGranularity::day,
             -1,
             false,
             true,
             {"drag 3/3-3/10", "commit 3/3-3/10"}},
            {"a week step",
             {rangeSelectionEditorMarch(2), rangeSelectionEditorMarch(8)},
             DateBucketGranularity::week,
             1,
             false,
             false,
             {"drag 3/9-3/15", "commit 3/9-3/15"}},
            {"a preset off the week edges is widened",
             {rangeSelectionEditorDay(4, 20), rangeSelectionEditorDay(4, 24)},
             DateBucketGranularity::week,
             1,
             false,
             false,
             {"drag 4/20-4/26", "commit 4/20-4/26"}},
        };
        for (const auto& c : cases) {
            // A new chart for each case, since onDrag changes the range in the inputs.
            Chart chart(c.range, c.granularity);
            chart.editor.key(c.step, c.shift, c.alt);
            // QVERIFY2 prints the case's name on failure, which a plain comparison in a loop would
            // not show.
            QVERIFY2(chart.log == c.log, c.name);
        }
        Chart adjust({rangeSelectionEditorMarch(4), rangeSelectionEditorMarch(10)});
        // Acts like a plain arrow key: both ends move back by a day and the length stays.
        adjust.editor.adjust(-1);
        QCOMPARE(adjust.log, (Log{"drag 3/3-3/9", "commit 3/3-3/9"}));
    }
};

}  // namespace velmora::test

// The class is declared in a source file, so the moc output has to be included after it, where its
// definition is visible.
VELMORA_APP_TEST("RangeSelectionEditor", velmora::test::RangeSelectionEditorTests)

#include "RangeSelectionEditorTests.moc"

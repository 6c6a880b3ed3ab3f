// The range histogram for scripts/screenshots.sh: day (stacked inside the
// band, two growth markers), selected (a marker selected), focused (the
// handles emphasised), week, month, empty (no bars); the tooltips of a bar
// inside and outside the band, at the left and right edges, and of a marker
// (tip-inside, tip-outside, tip-left, tip-right, tip-event); a drag held with
// the handles' labels over a wide and a narrow band (drag-wide,
// drag-narrow); 900 wide.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.TimeRange
import VelmoraFakes

Window {
    id: window
    property string scene: "day"
    width: 900
    height: 280
    color: Theme.colors.page

    HistogramWorld { id: world }
    RangeHistogramModel { id: histogram }

    Card {
        x: 24
        y: 24
        width: window.width - 48
        RangeHistogram {
            id: chart
            width: parent.width
            height: 210
            model: histogram
        }
    }

    Component.onCompleted: {
        world.fill(histogram, scene === "selected" ? "selected" : (scene === "week" || scene === "month" || scene === "empty" ? scene : "day"))
        if (scene === "focused") chart.forceActiveFocus()
    }

    // The pointer's part once the chart has its size: hovering a bar inside
    // or outside the band, at either edge, or a marker; dragging a wide or a
    // narrow new range (held, not released).
    Timer {
        interval: 50
        running: true
        onTriggered: {
            const y = histogram.plotRect.y + histogram.plotRect.height - 10
            const hovers = { "tip-inside": 12, "tip-outside": 24, "tip-left": 1, "tip-right": 31 }
            if (hovers[scene] !== undefined) histogram.hoverAt(world.xOfDay(hovers[scene]), y)
            if (scene === "tip-event") {
                const marker = histogram.markerItems[0]
                histogram.hoverAt(marker.x, marker.y)
            }
            if (scene === "drag-wide" || scene === "drag-narrow") {
                histogram.press(world.xOfDay(20), y)
                histogram.dragTo(world.xOfDay(20) + 4, y)
                histogram.dragTo(world.xOfDay(scene === "drag-wide" ? 27 : 21), y)
            }
        }
    }
}

// The disk watch chart for scripts/screenshots.sh over a fixed 30-day series:
// "rest", "hovered", "floor-drag" and "growth-drag" (editing, a handle held
// at a live value), "below" (less free than the floor) and "forecast" (a
// forecast that reaches the capacity, its ring and label).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DiskWatch

Window {
    id: window
    property string scene: "rest"
    width: 520
    height: 260
    color: Theme.colors.page
    readonly property real gb: 1e9
    readonly property bool editing: scene === "floor-drag" || scene === "growth-drag"

    // The forecast scene's last 14 days grow the 27 GB a day its forecast
    // reads from them, up to the 730 GB it starts from.
    function used(day) {
        if (scene === "below") return 940
        if (scene === "forecast") return day <= 16 ? 300 + day * 3 : 352 + (day - 16) * 27
        return 610 + day * 4 + (day % 5) * 2
    }
    function series() {
        const out = []
        for (let day = 0; day <= 30; ++day) out.push({ dateMs: 1.8e12 + day * 86400000, used: used(day) * gb })
        return out
    }

    Component.onCompleted: Motion.freeze(0)

    Rectangle {
        x: 20
        y: 20
        width: parent.width - 40
        height: chart.height + 32
        radius: 14
        color: Theme.colors.card
        border.color: Theme.colors.line

        DiskWatchChart {
            id: chart
            x: 16
            y: 16
            width: parent.width - 32
            points: window.series()
            capacity: 1000 * window.gb
            floorBytes: 80 * window.gb
            growthBytes: 20 * window.gb
            editing: window.editing
            growthAlert: window.scene === "growth-drag"
            forecast: window.scene === "forecast" ? {
                daysToFull: 10, bytesPerDay: 27 * window.gb, usedBytes: 730 * window.gb,
                capacityBytes: 1000 * window.gb, confidence: "high", basisDays: 14,
                fullDateMs: 1.8e12 + 40 * 86400000, asOfMs: 1.8e12 + 30 * 86400000
            } : null
            hovering: window.scene === "hovered"
        }
    }

    Timer {
        running: window.editing
        interval: 10
        onTriggered: {
            if (window.scene === "floor-drag") chart.model.dragTo("floor", chart.layout.floorY + 24)
            else chart.model.dragTo("growth", chart.layout.growthHandle.center.y - 30)
        }
    }
}

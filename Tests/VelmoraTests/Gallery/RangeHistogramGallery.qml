// The range histogram for scripts/screenshots.sh: day (stacked inside the
// band, two growth markers), selected (a marker selected), focused (the
// handles emphasised), week, month, empty (no bars); 900 wide.
import QtQuick
import QtQuick.Window
import Velmora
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
        world.fill(histogram, scene === "focused" || scene === "selected" ? (scene === "selected" ? "selected" : "day") : scene)
        if (scene === "focused") chart.forceActiveFocus()
    }
}

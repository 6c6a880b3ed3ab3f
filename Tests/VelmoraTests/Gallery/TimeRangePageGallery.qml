// The Time Range page for scripts/screenshots.sh over its world: none (no
// scan), loading (the extent still read, "Reading"), noDated, full, reading
// (the results still read, "Reading"), failed (no results), added (Date
// Added, two roots), week and month (the bucket size pinned); 1100 x 800,
// or 1100 x 2000 when tall.
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    property string scene: "full"
    property bool tall: false
    width: 1100
    height: tall ? 2000 : 800
    color: Theme.colors.page

    TimeRangePageWorld {
        id: world
        Component.onCompleted: scene(window.scene === "week" || window.scene === "month" ? "full" : window.scene)
    }

    TimeRangeView {
        id: page
        anchors.fill: parent
        appState: world.state
    }
    // Pins the bucket size once the page shows its chart.
    Timer {
        running: window.scene === "week" || window.scene === "month"
        interval: 150
        onTriggered: page.pageModel.chooseGranularity(window.scene)
    }
}

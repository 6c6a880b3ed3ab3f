// The Quick Clean page over a real application state with scripted
// developer-cache rows, for scripts/screenshots.sh: mixed rows (a locked and a
// partly protected auto row, a destructive and a zero-byte row below), the
// empty state, the scan-in-progress state, and a hovered row.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.QuickClean
import VelmoraFakes

Window {
    id: window
    // mixed, empty, scanning or hovered.
    property string scene: "mixed"
    width: 1100
    height: 900
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    QuickCleanWorld { id: world; state: toolbar.state }

    QuickCleanView {
        id: view
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: {
        if (scene === "mixed" || scene === "hovered") world.showRows(true)
        if (scene === "scanning") {
            world.showRows(true)
            // Reported 5 s ago on the views' clock.
            toolbar.setRunning(0.42, 2, Motion.now - 5)
        }
    }
}

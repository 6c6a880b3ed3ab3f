// The Overview's result cards over a real application state, for
// scripts/screenshots.sh: banner, calm, drive (not connected), incomplete,
// loading (skeletons), empty, narrow (the banner scene 900 wide), hover, and
// the scan card: scanning (sorting, with log lines and failures), finished
// (the compact summary over the results), failed; first (nothing scanned).
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    property string scene: "banner"
    width: scene === "narrow" ? 900 : 1100
    height: 1100
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    OverviewWorld { id: overview; world: toolbar }

    OverviewView {
        objectName: "overviewPage"
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: {
        if (scene === "first") return
        const scan = ["scanning", "finished", "failed"].indexOf(scene) >= 0
        overview.fill(scene === "narrow" || scene === "hover" || scan ? "banner" : scene)
        if (scene === "scanning") {
            toolbar.setRunning(0.42, 1)
            overview.addLogLines(7, "step")
            overview.addLogLines(1, "problem")
            overview.addFailure("/home/user/private")
            overview.addFailure("")
        } else if (scene === "finished") {
            toolbar.setRunning(1, 5)
            overview.addLogLines(3, "step")
            toolbar.setFinished()
        } else if (scene === "failed") {
            toolbar.setFailed()
        }
    }
}

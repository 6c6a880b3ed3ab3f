// The Overview's result cards over a real application state, for
// scripts/screenshots.sh: banner, calm, drive (not connected), incomplete,
// loading (skeletons), empty, narrow (the banner scene 900 wide), hover, and
// the scan card: scanning (sorting, with log lines and failures), finished
// (the compact summary over the results), failed; first (nothing scanned),
// first-hover (the same, the pointer on Quick Scan), cascade (the banner
// scene's results 0.3 s into their cascade, entered from the empty overview).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Overview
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
        if (scene === "first" || scene === "first-hover") return
        if (scene === "cascade") {
            Motion.reduceMotion = false
            Motion.freeze(1000)
            overview.fill("banner")
            Motion.advance(0.3)
            return
        }
        const scan = ["scanning", "finished", "failed"].indexOf(scene) >= 0
        overview.fill(scene === "narrow" || scene === "hover" || scan ? "banner" : scene)
        if (scene === "scanning") {
            // Reported 5 s ago on the views' clock.
            toolbar.setRunning(0.42, 1, Motion.now - 5)
            overview.addLogLines(7, "step")
            overview.addLogLines(1, "problem")
            overview.addFailure("/home/user/private")
            overview.addFailure("")
        } else if (scene === "finished") {
            toolbar.setRunning(1, 5)
            overview.addLogLines(3, "step")
            // The banner scene's rollup: its files, applications and caches.
            toolbar.setFinished(510810, 9, 6)
        } else if (scene === "failed") {
            toolbar.setFailed()
        }
    }
}

// The Overview's result cards over a real application state, for
// scripts/screenshots.sh: banner, calm, drive (not connected), incomplete,
// loading (skeletons), empty, narrow (the banner scene 900 wide) and hover.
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

    Component.onCompleted: overview.fill(scene === "narrow" || scene === "hover" ? "banner" : scene)
}

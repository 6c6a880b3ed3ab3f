// The Dev Caches page over a real application state with scripted rows, for
// scripts/screenshots.sh: "groups" (the detector groups with a locked row),
// "empty" and "scanning".
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    property string scene: "groups"
    width: 1100
    height: 900
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    QuickCleanWorld { id: world; state: toolbar.state }

    DevCachesView {
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: {
        world.showRows(scene !== "empty")
        if (scene === "scanning") toolbar.setRunning(0.42, 2)
    }
}

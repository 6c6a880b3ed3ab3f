// The Apps page for scripts/screenshots.sh over a real application state:
// sorted by total (the first opening), sorted by name, and the empty state.
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    // total, name, empty.
    property string scene: "total"
    width: 1100
    height: 560
    color: Theme.colors.page

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: AppsView {
            appState: stateWorld.state
            Component.onCompleted: if (window.scene === "name") model.sortBy("name")
        }
    }

    DrillDownWorld { id: world; world: stateWorld }
    ToolbarWorld { id: stateWorld }

    Component.onCompleted: {
        world.fill(scene === "empty" ? "noscan" : "full")
        loader.active = true
    }
}

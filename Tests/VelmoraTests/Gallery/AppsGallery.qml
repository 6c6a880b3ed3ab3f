// The Apps page for scripts/screenshots.sh over a real application state:
// sorted by total (the first opening), sorted by name, and the empty state;
// Blender's sheet with its files read, and while they are read (held after
// the first report).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Apps
import VelmoraFakes

Window {
    id: window
    // total, name, empty, sheet, sheetStreaming.
    property string scene: "total"
    readonly property bool sheetScene: scene === "sheet" || scene === "sheetStreaming"
    width: sheetScene ? 900 : 1100
    height: sheetScene ? 680 : 560
    color: Theme.colors.page

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: window.sheetScene ? sheetComponent : pageComponent
    }
    Component {
        id: sheetComponent
        Item {
            AppDrillDownSheet {
                anchors.centerIn: parent
                width: 780
                height: 600
                appState: stateWorld.state
                sheet: ({ kind: "app", id: "app-org.blender.Blender", title: "Blender", bytes: 1620000000,
                          bundleId: "org.blender.Blender" })
                autoStart: false
                Component.onCompleted: {
                    if (window.scene === "sheetStreaming") world.holdAfterFirstReport(model)
                    model.start()
                }
            }
        }
    }
    Component {
        id: pageComponent
        AppsView {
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

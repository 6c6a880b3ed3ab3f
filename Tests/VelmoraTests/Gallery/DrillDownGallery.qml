// The category sheet for scripts/screenshots.sh, over a real application
// state and index: System Data with its buckets and one open, Developer
// Caches with its 100 paths, Apps with its per-app rows, a category with
// nothing in the scan, an application's sheet over the Apps sheet, and
// System Data while its reads run (each held after its first report).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Overview
import Velmora.Features.Apps
import VelmoraFakes

Window {
    id: window
    // systemData, devCache, apps, empty, appOver, streaming.
    property string scene: "systemData"
    readonly property string category: scene === "systemData" || scene === "streaming" ? "SystemData"
        : scene === "devCache" ? "DevCache"
        : scene === "empty" ? "Documents" : "Apps"
    width: 900
    height: 680
    color: Theme.colors.page

    Loader {
        id: loader
        anchors.centerIn: parent
        active: false
        sourceComponent: CategoryDrillDownSheet {
            width: 780
            height: 600
            appState: stateWorld.state
            sheet: ({ kind: "category", id: "category-" + window.category, title: window.category,
                      bytes: 0, category: window.category })
            startExpanded: window.scene === "systemData" || window.scene === "streaming" ? "Trash" : ""
            autoStart: window.scene !== "streaming"
            appSheet: Component { AppDrillDownSheet {} }
            Component.onCompleted: {
                if (autoStart) return
                world.holdAfterFirstReport(model)
                model.start()
            }
        }
    }
    Timer {
        interval: 300
        running: window.scene === "appOver" && loader.item !== null
        onTriggered: loader.item.model.openApp(0)
    }

    DrillDownWorld { id: world; world: stateWorld }
    ToolbarWorld { id: stateWorld }

    Component.onCompleted: {
        world.fill("full")
        loader.active = true
    }
}

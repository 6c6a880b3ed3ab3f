// Files whose names would show something other than themselves, for
// scripts/screenshots.sh: the reclaim sheet reviewing them (the pointer on a
// row shows its tooltip) and the Large Files page listing them (the pointer
// on a row's folder line shows its tooltip); and with every planted name
// (those that hide a character or pass for another name too), the reclaim
// sheet, the explain panels of the reversed and the line-break files and of
// their folder, and the Dev Caches page over caches named by them.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DevCaches
import Velmora.Features.Explain
import Velmora.Features.LargeFiles
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    // sheet, large-files, every-sheet, explain or dev-caches.
    property string scene: "sheet"
    readonly property string folder: "/data/Downloads/archive"
    readonly property bool sheetScene: scene === "sheet" || scene === "every-sheet"
    width: sheetScene ? 700 : scene === "explain" ? 1340 : 1100
    height: sheetScene ? 900 : scene === "dev-caches" ? 1000 : 760
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    PlantedNamesWorld { id: planted; everyName: window.scene !== "sheet" && window.scene !== "large-files" }
    LargeFilesModel { id: largeFiles }

    Loader {
        anchors.fill: parent
        active: window.sheetScene
        sourceComponent: Item {
            ReclaimSheet {
                objectName: "reclaimSheet"
                x: 40
                y: 30
                width: 620
                appState: toolbar.state
                Component.onCompleted: session = planted.session(window.folder)
            }
        }
    }
    Loader {
        id: page
        anchors.fill: parent
        active: false
        sourceComponent: LargeFilesView { appState: toolbar.state; model: largeFiles }
    }

    Loader {
        id: explain
        anchors.fill: parent
        active: false
        sourceComponent: Row {
            padding: 16
            spacing: 16
            ExplainPathPanel { appState: toolbar.state; path: planted.pathOf(window.folder, 4); height: 520 }
            ExplainPathPanel { appState: toolbar.state; path: planted.pathOf(window.folder, 5); height: 520 }
            ExplainPathPanel { appState: toolbar.state; path: window.folder; startExpanded: true; height: 720 }
        }
    }
    Loader {
        id: caches
        anchors.fill: parent
        active: false
        sourceComponent: DevCachesView { appState: toolbar.state }
    }

    Component.onCompleted: {
        if (sheetScene) return
        toolbar.addScan("G", 1, true, "/data", 0)
        planted.addFiles(toolbar, "G", folder, 8e9)
        if (scene === "dev-caches") planted.addDevCaches(toolbar, "G", "/data/.cache/JetBrains")
        toolbar.load("G")
        page.active = scene === "large-files"
        explain.active = scene === "explain"
        caches.active = scene === "dev-caches"
    }
}

// Files whose names would show something other than themselves, for
// scripts/screenshots.sh: the reclaim sheet reviewing them (the pointer on a
// row shows its tooltip) and the Large Files page listing them (the pointer
// on a row's folder line shows its tooltip).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.LargeFiles
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    // sheet or large-files.
    property string scene: "sheet"
    readonly property string folder: "/data/Downloads/archive"
    width: scene === "sheet" ? 700 : 1100
    height: scene === "sheet" ? 900 : 760
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    PlantedNamesWorld { id: planted }
    LargeFilesModel { id: largeFiles }

    Loader {
        anchors.fill: parent
        active: window.scene === "sheet"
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

    Component.onCompleted: {
        if (scene !== "large-files") return
        toolbar.addScan("G", 1, true, "/data", 0)
        planted.addFiles(toolbar, "G", folder, 8e9)
        toolbar.load("G")
        page.active = true
    }
}

// Files whose names would show something other than themselves, for
// scripts/screenshots.sh: the reclaim sheet reviewing them (the pointer on a
// row shows its tooltip) and the Large Files page listing them (the pointer
// on a row's folder line shows its tooltip); and with every planted name
// (those that hide a character or pass for another name too), the reclaim
// sheet, the explain panels of the reversed and the line-break files and of
// their folder, and the Dev Caches page over caches named by them; and over
// applications under the table's application names, the Apps page, the
// Overview's Apps category, the sheet of the first (markup, a forged line,
// an override and an escape in its desktop file's Name=) and the review of
// its removal.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Apps
import Velmora.Features.DevCaches
import Velmora.Features.Explain
import Velmora.Features.LargeFiles
import Velmora.Features.Overview
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    // sheet, large-files, every-sheet, explain, dev-caches, apps, apps-category, app-sheet or
    // app-removal.
    property string scene: "sheet"
    readonly property string folder: "/data/Downloads/archive"
    readonly property bool sheetScene: scene === "sheet" || scene === "every-sheet" || scene === "app-removal"
    readonly property bool appSheetScene: scene === "app-sheet" || scene === "apps-category"
    width: sheetScene ? 700 : scene === "explain" ? 1340 : appSheetScene ? 860 : 1100
    height: sheetScene ? 900 : scene === "dev-caches" ? 1000 : appSheetScene ? 680 : 760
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
                Component.onCompleted: session = window.scene === "app-removal" ? planted.removal("/data", 0)
                                                                                : planted.session(window.folder)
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
    Loader {
        id: apps
        anchors.fill: parent
        active: false
        sourceComponent: AppsView { appState: toolbar.state }
    }
    Loader {
        id: appSheet
        anchors.fill: parent
        // Once the scan is loaded: the sheet reads the application's rollup.
        active: window.scene === "app-sheet" && toolbar.state.currentScanId === "G"
        sourceComponent: Item {
            AppDrillDownSheet {
                x: 40
                y: 30
                width: 780
                height: 620
                appState: toolbar.state
                sheet: {
                    const app = planted.app(0)
                    return { kind: "app", id: "app-" + app.bundleId, title: app.name, bytes: app.bytes,
                             bundleId: app.bundleId }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: window.scene === "apps-category" && toolbar.state.currentScanId === "G"
        sourceComponent: Item {
            CategoryDrillDownSheet {
                x: 40
                y: 30
                width: 780
                height: 620
                appState: toolbar.state
                sheet: ({ kind: "category", id: "category-Apps", title: "Apps", bytes: 0, category: "Apps" })
                appSheet: Component { AppDrillDownSheet {} }
            }
        }
    }

    Component.onCompleted: {
        if (sheetScene) return
        toolbar.addScan("G", 1, true, "/data", 0)
        planted.addFiles(toolbar, "G", folder, 8e9)
        if (scene === "dev-caches") planted.addDevCaches(toolbar, "G", "/data/.cache/JetBrains")
        if (scene === "apps" || appSheetScene) planted.addApps(toolbar, "G", "/data/apps")
        toolbar.load("G")
        page.active = scene === "large-files"
        explain.active = scene === "explain"
        caches.active = scene === "dev-caches"
        apps.active = scene === "apps"
    }
}

// The storage map's inspector in chosen states, for scripts/screenshots.sh:
// the folder shown, a pinned folder, a pinned file, the remainder (real
// presenters over a fixture layout), and a node inside a protected folder
// with its context menu open (a presenter with a protected list of its own).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes

Window {
    id: window
    // folder, pinned-folder, pinned-file, remainder or protected-menu.
    property string scene: "folder"
    width: 320
    height: 560
    color: Theme.colors.page

    function gb(n) { return Math.round(n * 1e9) }
    readonly property var tree: ({
        path: "/home/alex/Documents", category: "Documents", files: 317,
        children: [
            { path: "/home/alex/Documents/Taxes", category: "Documents", files: 212, children: [
                { path: "/home/alex/Documents/Taxes/2024", size: gb(1.2), category: "Documents", dir: true, files: 130 },
                { path: "/home/alex/Documents/Taxes/2023", size: gb(0.7), category: "Documents", dir: true, files: 82 } ] },
            { path: "/home/alex/Documents/thesis-final-final-v3.pdf", size: gb(0.4), category: "Documents" },
            { path: "/home/alex/Documents/Scans", size: gb(1.1), category: "Documents", dir: true, files: 64 },
            { path: "/home/alex/Documents//Other", name: "Other", size: gb(0.3), remainder: true, count: 17, files: 40 }
        ]
    })
    readonly property var mapLayout: TreemapFixtures.layout(tree, 600, 400)
    readonly property string pinnedPath: ({
        "pinned-folder": "/home/alex/Documents/Taxes",
        "pinned-file": "/home/alex/Documents/thesis-final-final-v3.pdf",
        "remainder": "/home/alex/Documents//Other"
    })[scene] || ""

    MapInspectorModel {
        id: presenter
        layout: window.mapLayout
        tile: window.pinnedPath ? window.mapLayout.tile(window.pinnedPath) : null
        planItems: window.scene === "pinned-folder" ? 2 : 0
        // Both of its years: its 1.9 GB.
        planBytes: 1.9e9
    }

    // A project folder inside a protected ~/Projects, pinned, on a presenter
    // with a protected list of its own.
    readonly property var projectsLayout: TreemapFixtures.layout({
        path: "/home/u/Projects", category: "DevCache", files: 122000,
        children: [
            { path: "/home/u/Projects/velmora", category: "DevCache", files: 70000, children: [
                { path: "/home/u/Projects/velmora/target", size: gb(11.2), category: "DevCache", dir: true, files: 64000 },
                { path: "/home/u/Projects/velmora/src", size: gb(1.3), category: "DevCache", dir: true, files: 6000 } ] },
            { path: "/home/u/Projects/site", size: gb(12.9), category: "DevCache", dir: true, files: 52000 }
        ]
    }, 600, 400)
    MapInspectorWorld {
        id: protectedWorld
        Component.onCompleted: {
            protect("/home/u/Projects")
            model.layout = window.projectsLayout
            model.tile = window.projectsLayout.tile("/home/u/Projects/velmora")
        }
    }

    MapInspector {
        id: inspector
        objectName: "galleryInspector"
        x: 20
        y: 20
        width: 250
        backdrop: Theme.colors.page
        model: window.scene === "protected-menu" ? protectedWorld.model : presenter
        Component.onCompleted: if (window.scene === "protected-menu") protectMenu.popupAt(inspector, Qt.point(60, 140))
    }
}

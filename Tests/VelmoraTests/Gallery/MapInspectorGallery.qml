// The storage map's inspector in chosen states, for scripts/screenshots.sh:
// the folder shown, a pinned folder, a pinned file, the remainder (real
// presenters over a fixture layout), and a protected node with its context
// menu open (a fake presenter, as the gallery keeps no protected list).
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
        path: "/home/alex/Documents", category: "Documents",
        children: [
            { path: "/home/alex/Documents/Taxes", category: "Documents", files: 212, children: [
                { path: "/home/alex/Documents/Taxes/2024", size: gb(1.2), category: "Documents", dir: true },
                { path: "/home/alex/Documents/Taxes/2023", size: gb(0.7), category: "Documents", dir: true } ] },
            { path: "/home/alex/Documents/thesis-final-final-v3.pdf", size: gb(0.4), category: "Documents" },
            { path: "/home/alex/Documents/Scans", size: gb(1.1), category: "Documents", dir: true },
            { path: "/home/alex/Documents//Other", name: "Other", size: gb(0.3), remainder: true, count: 17 }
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
        planItems: window.scene === "pinned-folder" ? 3 : 0
        planBytes: 1.9e9
    }

    QtObject {
        id: protectedFake
        property bool hasNode: true
        property bool isPinned: true
        property string eyebrow: ""
        property bool isProtected: true
        property string protectedHelp: "On your protected list: ~/Projects"
        property color color: Theme.colors.catDev
        property string name: "velmora"
        property string sizeText: "12.50 GB"
        property string pathLine: "~/Projects/velmora"
        property var rows: [{ label: "Category", value: "Developer Caches" },
                            { label: "Share of Projects", value: "49.2%" },
                            { label: "Children", value: "2" }, { label: "Files", value: "70,000" }]
        property string revealTitle: "Reveal in the file manager"
        property bool revealEnabled: true
        property bool showsExplain: true
        property bool showsReview: false
        property string reviewSizeText: ""
        property bool showsOpen: true
        property var protectItem: ({ title: "Protected by Projects", symbol: "lock.fill", enabled: false })
        property string path: "/home/alex/Projects/velmora"
        property double allocSize: 12.5e9
        property bool explainDrills: true
        function requestReveal() {}
        function requestDrill(folder) {}
        function requestReview() {}
        function requestOpen() {}
        function requestClear() {}
        function runProtectItem() {}
    }

    MapInspector {
        id: inspector
        objectName: "galleryInspector"
        x: 20
        y: 20
        width: 250
        backdrop: Theme.colors.page
        model: window.scene === "protected-menu" ? protectedFake : presenter
        Component.onCompleted: if (window.scene === "protected-menu") protectMenu.popupAt(inspector, Qt.point(60, 140))
    }
}

// The Storage Map page on a real application state, for
// scripts/screenshots.sh: no scan loaded, a folder with nothing indexed
// below it, a pinned folder with the inspector beside the map, and a folder
// another page left to investigate, with its explain popover open and the
// header's note of the folders the scan skipped; a home a reclaim moved a
// file out of into its Trash, the page as wide as in the main window at its
// default size (1280 less the sidebar), with the footer's note.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes

Window {
    id: window
    // no-scan, nothing-indexed, pinned-folder, investigate or reclaimed.
    property string scene: "no-scan"
    width: scene === "reclaimed" ? 1043 : 1100
    height: scene === "reclaimed" ? 768 : 700
    color: Theme.colors.page
    // A folder on disk where the reclaimed scene's Trash holds what it moved.
    readonly property string root: scene === "reclaimed" ? world.makeFolder("alex").toString().slice("file://".length)
                                                         : "/data/alex"
    // The scene's step ran (once the top folder is shown).
    property bool acted: false

    ToolbarWorld { id: world }

    StorageMapView {
        id: page
        anchors.fill: parent
        appState: world.state
    }

    Connections {
        target: page.controller
        function onStateChanged() {
            const c = page.controller
            if (window.acted || c.loading || c.treePath !== window.root) return
            window.acted = true
            if (window.scene === "nothing-indexed") Qt.callLater(() => c.drillTo(window.root + "/Empty"))
            else if (window.scene === "pinned-folder") pin.start()
        }
    }
    // Pins Projects once the map has its layout.
    Timer {
        id: pin
        interval: 200
        onTriggered: {
            const map = window.findMap(page)
            if (map && map.layout) page.controller.select(map.layout.tile(window.root + "/Projects"))
        }
    }
    function findMap(item) {
        if (item.objectName === "storageMap") return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findMap(item.children[i])
            if (found) return found
        }
        return null
    }

    Component.onCompleted: {
        if (scene === "no-scan") return
        world.addScan("G", 1, true, root, 0)
        world.addFile("G", root + "/Projects/velmora/build/app.o", 9.4e9, "DevCache")
        world.addFile("G", root + "/Projects/velmora/node_modules/x.js", 3.1e9, "DevCache")
        world.addFile("G", root + "/Projects/website/index.html", 6.2e9, "DevCache")
        world.addFile("G", root + "/Projects/notes.md", 0.4e9, "Documents")
        world.addFile("G", root + "/Videos/holiday.mp4", 8.7e9, "Media")
        world.addFile("G", root + "/Videos/concert.mkv", 3.9e9, "Media")
        world.addFile("G", root + "/Documents/Taxes/2024.pdf", 1.9e9, "Documents")
        world.addFile("G", root + "/Documents/thesis.pdf", 0.6e9, "Documents")
        world.addFile("G", root + "/.cache/pip/wheel.whl", 4.4e9, "DevCache")
        world.addFile("G", root + "/Music/album.flac", 0.9e9, "Media")
        if (scene === "reclaimed")
            world.setTrashedRun("G", root + "/Downloads/installer.iso", root + "/.local/share/Trash/files/installer.iso",
                                2.4e9)
        if (scene === "investigate") {
            world.setSkippedPaths("G", [root + "/VMs", root + "/.local/share/Steam"])
            world.state.investigateInStorageMap(root + "/Projects/velmora")
        }
        world.load("G")
    }
}

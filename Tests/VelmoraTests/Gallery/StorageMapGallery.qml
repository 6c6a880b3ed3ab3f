// The storage map in chosen states, for scripts/screenshots.sh: a home
// folder, a folder of many small files, the hover highlight and tooltip of a
// group at the left edge and of a leaf at the right edge (flipped), and the
// selection frame. The gallery moves the pointer to `hoverAt` (off the map
// where a scene hovers nothing).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes

Window {
    id: window
    // home, small-files, hover-group, hover-leaf or selection.
    property string scene: "home"
    width: 1000
    height: 640
    color: Theme.colors.page

    function gb(n) { return Math.round(n * 1e9) }
    function files(folder, count, seed, category) {
        const out = []
        let x = seed
        for (let i = 0; i < count; ++i) {
            x = (x * 1103515245 + 12345) % 2147483648
            const ext = [".jpg", ".log", ".json", ".o", ".png", ".txt"][x % 6]
            out.push({ path: folder + "/item-" + (i + 1) + ext, size: 20000 + (x % 9000000), category: category })
        }
        out.sort((a, b) => b.size - a.size)
        return out
    }
    readonly property var homeTree: ({
        path: "/home/alex",
        children: [
            { path: "/home/alex/Projects", category: "DevCache", children: [
                { path: "/home/alex/Projects/velmora", category: "DevCache", children: [
                    { path: "/home/alex/Projects/velmora/build", size: gb(9.4), files: 18000, dir: true },
                    { path: "/home/alex/Projects/velmora/node_modules", size: gb(3.1), files: 52000, dir: true } ] },
                { path: "/home/alex/Projects/website", size: gb(6.2), category: "DevCache", dir: true },
                { path: "/home/alex/Projects/datasets", size: gb(5.8), category: "Documents", dir: true },
                { path: "/home/alex/Projects/notes.md", size: gb(0.02), category: "Documents" },
                { path: "/home/alex/Projects//Other", name: "Other", size: gb(0.9), remainder: true, count: 23,
                  category: "DevCache" } ] },
            { path: "/home/alex/Videos", category: "Media", children: [
                { path: "/home/alex/Videos/holiday-2023.mp4", size: gb(8.7), category: "Media" },
                { path: "/home/alex/Videos/screen recordings", size: gb(5.1), category: "Media", dir: true },
                { path: "/home/alex/Videos/concert.mkv", size: gb(3.9), category: "Media" },
                { path: "/home/alex/Videos/clip.mov", size: gb(0.8), category: "Media" } ] },
            { path: "/home/alex/.cache", category: "DevCache", children: [
                { path: "/home/alex/.cache/pip", size: gb(4.4), category: "DevCache", dir: true },
                { path: "/home/alex/.cache/JetBrains", size: gb(3.6), category: "DevCache", dir: true },
                { path: "/home/alex/.cache/mozilla", size: gb(1.2), category: "Apps", dir: true },
                { path: "/home/alex/.cache/thumbnails", size: gb(0.6), category: "SystemData", dir: true } ] },
            { path: "/home/alex/Pictures", category: "Media", children: [
                { path: "/home/alex/Pictures/Camera", size: gb(6.4), category: "Media", dir: true },
                { path: "/home/alex/Pictures/Wallpapers", size: gb(0.7), category: "Media", dir: true } ] },
            { path: "/home/alex/Documents", category: "Documents", children: [
                { path: "/home/alex/Documents/Taxes", size: gb(1.9), category: "Documents", dir: true },
                { path: "/home/alex/Documents/thesis.pdf", size: gb(0.4), category: "Documents" },
                { path: "/home/alex/Documents/Scans", size: gb(1.1), category: "Documents", dir: true } ] },
            { path: "/home/alex/.local", size: gb(2.6), category: "Apps", dir: true },
            { path: "/home/alex/Downloads", size: gb(1.8), category: "Other", dir: true },
            { path: "/home/alex/Music", size: gb(0.9), category: "Media", dir: true },
            { path: "/home/alex/.bash_history", size: 48000, category: "Other" },
            { path: "/home/alex//Other", name: "Other", size: gb(0.3), remainder: true, count: 12 }
        ]
    })
    readonly property var smallFilesTree: ({
        path: "/home/alex/Downloads/export",
        children: [
            { path: "/home/alex/Downloads/export/photos", children: files("/home/alex/Downloads/export/photos", 40, 7, "Media") },
            { path: "/home/alex/Downloads/export/logs", children: files("/home/alex/Downloads/export/logs", 40, 11, "SystemData") },
            { path: "/home/alex/Downloads/export/json", children: files("/home/alex/Downloads/export/json", 40, 5, "Documents") }
        ].concat(files("/home/alex/Downloads/export", 37, 3, "Other"))
            .concat([{ path: "/home/alex/Downloads/export//Other", name: "Other", size: 900000, remainder: true,
                       count: 212 }])
    })

    readonly property var mapLayout: TreemapFixtures.layout(scene === "small-files" ? smallFilesTree : homeTree,
                                                            map.width, map.height)
    // Where the gallery puts the pointer: a group's band at the left edge,
    // the right edge of a leaf at the map's right edge, else off the map.
    readonly property point hoverAt: {
        const path = scene === "hover-group" ? "/home/alex/Projects"
                   : scene === "hover-leaf" || scene === "dpr2" ? "/home/alex/Downloads" : ""
        const t = path ? mapLayout.tile(path) : null
        if (!t) return Qt.point(5, 5)
        return scene === "hover-group" ? map.mapToItem(null, t.x + 12, t.y + 9)
                                       : map.mapToItem(null, t.x + t.width - 6, t.y + 30)
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 20
        radius: 12
        color: Theme.colors.surface
        border.color: Theme.colors.line
        clip: true

        TreemapInteractiveMap {
            id: map
            width: parent.width
            height: parent.height
            layout: window.mapLayout
            selectedPath: window.scene === "selection" || window.scene === "dpr2"
                          ? "/home/alex/Videos/concert.mkv" : ""
        }
    }
}

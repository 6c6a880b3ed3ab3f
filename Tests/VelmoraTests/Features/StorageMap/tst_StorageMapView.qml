// The Storage Map page on a real application state under a real pointer and
// keys: a click pins a tile, a double-click on a group's band opens it, a
// crumb goes back, Escape unpins and then goes up, a page made afresh starts
// with an empty stack, a folder left to investigate opens its explain
// popover (Escape closes it first, its drill opens the folder), the
// inspector's reveal reaches the file manager, and the header notes the
// folders the scan skipped, and the footer's note of what a reclaim moved
// to the Trash lies clear of the legend and the hint at any width.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes
import "../../Quick/LaidOut.js" as Layout

Item {
    id: top
    width: 1200
    height: 760

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: pageComponent; StorageMapView { width: 1200; height: 760 } }
    // Its file-manager reveal only records.
    Component { id: revealComponent; AnswerWorld {} }

    TestCase {
        id: test
        name: "StorageMapView"
        when: windowShown
        property var world: null
        property var page: null
        readonly property string root: "/data/map"

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function init() {
            Motion.freeze(1000)
            Motion.reduceMotion = false
            world = createTemporaryObject(worldComponent, top)
            world.addScan("M", 1, true, root, 0)
            world.addFile("M", root + "/Projects/app/main.c", 40000, "DevCache")
            world.addFile("M", root + "/Projects/README.md", 20000, "Documents")
            world.addFile("M", root + "/Music/song.mp3", 30000, "Media")
            world.addFile("M", root + "/notes.txt", 10000, "Documents")
            page = createTemporaryObject(pageComponent, top, { appState: world.state })
            compare(page.controller.stack.length, 0)
            world.load("M")
            tryCompare(page.controller, "treePath", root, 10000)
            tryCompare(page.controller, "loading", false)
            waitForRendering(page)
            // The map fades in on the wall clock and takes no pointer while it is
            // still at 0: on a slow machine a first frame can come before the fade's.
            tryCompare(map(), "opacity", 1)
        }

        function map() { return find(page, "storageMap") }
        // The crumbs of a changed stack are made anew and take their places
        // at the crumb row's next polish; till then they lie over the
        // drive's label. The crumb, once it lies to the right of the label.
        function placedCrumb(index) {
            const row = find(page, "crumbRow")
            const label = find(page, "driveLabel")
            tryVerify(function() {
                const crumb = find(page, "crumb" + index)
                return crumb !== null && !isPolishScheduled(row) && crumb.width > 0
                    && crumb.mapToItem(row, 0, 0).x >= label.mapToItem(row, label.width, 0).x
            }, 5000, "crumb " + index + " is placed")
            return find(page, "crumb" + index)
        }

        function test_pinOpenCrumbsAndEscape() {
            const controller = page.controller
            compare(controller.stack, [root])
            const notes = map().layout.tile(root + "/notes.txt")
            verify(notes !== null)
            mouseClick(map(), notes.x + notes.width / 2, notes.y + notes.height / 2)
            compare(controller.selectedPath, root + "/notes.txt")
            verify(find(page, "mapInspector").visible)

            const projects = map().layout.tile(root + "/Projects")
            verify(projects.isGroup)
            Motion.advance(2)
            mouseDoubleClickSequence(map(), projects.x + 20, projects.y + 9)
            compare(controller.stack, [root, root + "/Projects"])
            compare(controller.selectedPath, "")
            tryCompare(controller, "treePath", root + "/Projects")

            // The crumb of the top folder goes back at once (read before).
            const crumb = placedCrumb(0)
            mouseClick(crumb, crumb.width / 2, crumb.height / 2)
            compare(controller.stack, [root])
            compare(controller.treePath, root)

            // Escape: unpin, then up one level, then nothing.
            controller.drillTo(root + "/Music")
            tryCompare(controller, "treePath", root + "/Music")
            waitForRendering(page)
            const song = map().layout.tile(root + "/Music/song.mp3")
            Motion.advance(2)
            mouseClick(map(), song.x + song.width / 2, song.y + song.height / 2)
            compare(controller.selectedPath, root + "/Music/song.mp3")
            keyClick(Qt.Key_Escape)
            compare(controller.selectedPath, "")
            compare(controller.stack, [root, root + "/Music"])
            keyClick(Qt.Key_Escape)
            compare(controller.stack, [root])
            keyClick(Qt.Key_Escape)
            compare(controller.stack, [root])
        }

        function test_aNewFolderFadesInOverTheOneLeft() {
            const controller = page.controller
            const leaving = find(page, "leavingMap")
            const fade = find(page, "mapFade")
            controller.drillTo(root + "/Music")
            tryCompare(controller, "treePath", root + "/Music")
            tryCompare(leaving, "hasPicture", false)
            compare(fade.opacity, 1)
            waitForRendering(page)

            // Read before, so the new map is there at once: the old picture
            // stays over it and fades out as the new one's picture lands.
            controller.navigate(0)
            compare(controller.treePath, root)
            verify(leaving.hasPicture)
            compare(leaving.opacity, 1)
            compare(fade.opacity, 0)
            tryCompare(leaving, "hasPicture", false)
            compare(fade.opacity, 1)
            waitForRendering(page)

            // With reduce motion the new map replaces the old at once.
            Motion.reduceMotion = true
            controller.drillTo(root + "/Music")
            compare(controller.treePath, root + "/Music")
            verify(!leaving.hasPicture)
            compare(fade.opacity, 1)
            Motion.reduceMotion = false
        }

        function test_theCrumbsShowTheirSizes() {
            const crumb = find(page, "crumb0")
            compare(find(crumb, "crumbTitle").text, "map")
            compare(find(crumb, "crumbSize").text, "100.0 KB")
            compare(find(page, "driveLabel").text.length > 0, true)
        }

        function test_aFreshPageStartsEmpty() {
            const fresh = createTemporaryObject(pageComponent, top, { appState: null })
            compare(fresh.controller.stack.length, 0)
            verify(find(fresh, "noScanState").visible)
            fresh.appState = world.state
            tryCompare(fresh.controller, "treePath", root)
            verify(fresh.controller !== page.controller)
        }

        function test_aFolderLeftToInvestigateOpensItsExplainPopover() {
            verify(!page.investigatePopover.visible)
            world.state.investigateInStorageMap(root + "/Projects/app/")
            const fresh = createTemporaryObject(pageComponent, top, { appState: world.state })
            tryCompare(fresh.controller, "investigating", root + "/Projects/app", 10000)
            compare(fresh.controller.stack, [root, root + "/Projects", root + "/Projects/app"])
            const popover = fresh.investigatePopover
            tryCompare(popover, "visible", true)
            compare(popover.panel.path, root + "/Projects/app")
            verify(popover.panel.startInvestigating)
            verify(!popover.panel.startExpanded)
            verify(popover.panel.allocSize === undefined)
            // Beside the inspector column, on its leading side.
            compare(popover.panel.width, 420)
            verify(popover.x + popover.width <= 0)
            tryCompare(fresh.controller, "treePath", root + "/Projects/app")

            // Escape closes the popover and nothing else.
            keyClick(Qt.Key_Escape)
            tryCompare(popover, "visible", false)
            compare(fresh.controller.investigating, "")
            compare(fresh.controller.stack.length, 3)
            keyClick(Qt.Key_Escape)
            compare(fresh.controller.stack.length, 2)

            // The panel's request to open a folder closes it and drills there.
            world.state.investigateInStorageMap(root + "/Projects")
            const again = createTemporaryObject(pageComponent, top, { appState: world.state })
            tryCompare(again.investigatePopover, "visible", true, 10000)
            compare(again.controller.stack, [root, root + "/Projects"])
            again.investigatePopover.panel.drillRequested(root + "/Projects/app")
            tryCompare(again.investigatePopover, "visible", false)
            compare(again.controller.investigating, "")
            compare(again.controller.stack, [root, root + "/Projects", root + "/Projects/app"])
        }

        function test_theInspectorRevealsAndExplains() {
            const recorder = createTemporaryObject(revealComponent, top)
            const reveal = find(page, "revealButton")
            mouseClick(reveal, reveal.width / 2, reveal.height / 2)
            compare(recorder.revealed, ["file://" + root])

            // The folder shown drills from its explanation; its panel shows the folder.
            const explain = find(page, "inspectorExplain")
            verify(explain.visible)
            compare(explain.path, root)
            mouseClick(find(explain, "explainButton"))
            tryCompare(explain, "presented", true)
            explain.popover.panel.drillRequested(root + "/Projects/app")
            tryCompare(explain, "presented", false)
            compare(page.controller.stack, [root, root + "/Projects", root + "/Projects/app"])
        }

        function test_theHeaderNotesSkippedFolders() {
            const note = find(page, "skippedFoldersNote")
            verify(!note.visible)
            compare(note.width, 0)
            world.addScan("S", 2, true, root, 0)
            world.addFile("S", root + "/notes.txt", 10000, "Documents")
            world.setSkippedPaths("S", [root + "/cache", "/srv/big"])
            world.load("S")
            tryCompare(note, "visible", true, 10000)
            compare(find(note, "skippedCount").text, "2 folders skipped")
            const info = find(note, "skippedInfo")
            compare(info.help, "Folders this scan skipped")
            compare(info.title, "Skipped folders")
            compare(info.paragraphs, ["Not scanned, so not counted:", root + "/cache", "/srv/big",
                                      "Edit the list in Settings, Protected."])
            // Not while a scan runs (no map).
            world.setRunning(0.5, 2)
            tryCompare(note, "visible", false)
        }

        // Whether two items' rectangles share any point, in the page's coordinates.
        function overlap(page, a, b) {
            const p = a.mapToItem(page, 0, 0)
            const q = b.mapToItem(page, 0, 0)
            return p.x < q.x + b.width && q.x < p.x + a.width && p.y < q.y + b.height && q.y < p.y + a.height
        }

        function test_theTrashNoteLiesClearOfTheLegend_data() {
            // The page in the main window at its default size (1280 less the
            // 237 of the sidebar and its rule), and a page wide enough for one row.
            return [{ tag: "default window", width: 1043, ownLine: true },
                    { tag: "wide window", width: 1600, ownLine: false }]
        }
        function test_theTrashNoteLiesClearOfTheLegend(data) {
            const reclaimed = createTemporaryObject(worldComponent, top)
            const home = reclaimed.makeFolder("home").toString().slice("file://".length)
            reclaimed.addScan("R", 1, true, home, 0)
            reclaimed.addFile("R", home + "/Music/song.mp3", 30000, "Media")
            reclaimed.addFile("R", home + "/Documents/report.pdf", 20000, "Documents")
            reclaimed.setTrashedRun("R", home + "/notes.txt", home + "/.local/share/Trash/files/notes.txt", 98e6)
            const wide = createTemporaryObject(pageComponent, top,
                                               { appState: reclaimed.state, width: data.width })
            reclaimed.load("R")
            tryCompare(wide.controller, "treePath", home, 10000)
            const note = find(wide, "uncountedNote")
            tryCompare(note, "text", "98.00 MB moved to the Trash is counted again at the next scan")
            tryVerify(function() { return Layout.laidOut(test, wide) }, 5000, "the page is laid out")
            const legend = find(wide, "mapLegend")
            const hint = find(wide, "footerHint")
            const footer = find(wide, "mapFooter")
            verify(note.visible)
            verify(!note.truncated, "the note is shown whole")
            verify(!overlap(wide, note, legend), "the note lies clear of the legend")
            verify(!overlap(wide, note, hint), "the note lies clear of the hint")
            verify(!overlap(wide, legend, hint), "the legend lies clear of the hint")
            compare(note.mapToItem(footer, 0, 0).y >= footer.rowHeight, data.ownLine)
            // Inside the footer, and the map above it leaves it room.
            const inFooter = note.mapToItem(footer, 0, 0)
            verify(inFooter.x >= 0 && inFooter.x + note.width <= footer.width)
            verify(inFooter.y >= 0 && inFooter.y + note.height <= footer.height)
            verify(!overlap(wide, find(wide, "storageMap"), footer),
                   "the map ends above the footer")
        }
    }
}

// The Large Files page on a real application state and index: no scan shows
// "Nothing to list yet" and no bar; a click on a row focuses it, then picks
// it; Space and Return pick and unpick; an app row shows the empty space
// with its help and never becomes picked; "By Date Modified" with "Any age"
// shows Reset; the bar's three looks (hint, refusals held, picks); a new
// head of the reclaim history clears the picks and loads again.
import QtQuick
import QtTest
import Velmora.Features.LargeFiles
import VelmoraFakes

Item {
    id: top
    width: 1100
    height: 800

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: modelComponent; LargeFilesModel {} }
    Component { id: pageComponent; LargeFilesView { width: 1100; height: 800 } }
    SignalSpy { id: toggles; signalName: "toggled" }

    TestCase {
        name: "LargeFilesView"
        when: windowShown
        property var world: null
        property var page: null
        readonly property string root: "/data/large"

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function rows() {
            const list = []
            const collect = function(item) {
                if (item.objectName === "largeFileRow" && item.visible) list.push(item)
                for (let i = 0; i < item.children.length; ++i) collect(item.children[i])
            }
            collect(page)
            return list
        }

        function init() {
            world = createTemporaryObject(worldComponent, top)
            world.addScan("L", 1, true, root, 0)
            world.addFile("L", root + "/trip.mov", 3e9, "Media")
            world.addFile("L", root + "/disk.iso", 2e9, "Other")
            world.addFile("L", root + "/Tool.app/Contents/MacOS/Tool", 1.5e9, "Applications")
            world.addFile("L", root + "/small.txt", 1000, "Documents")
        }
        function open(withScan) {
            if (withScan) {
                world.load("L")
                tryVerify(function() { return world.state.currentScanId === "L" }, 10000)
            }
            page = createTemporaryObject(pageComponent, top,
                                         { appState: world.state, model: createTemporaryObject(modelComponent, top) })
            if (withScan) tryVerify(function() { return page.controller.rowCount === 3 && !page.controller.isLoading }, 10000)
            waitForRendering(page)
        }

        function test_noScan() {
            open(false)
            const empty = find(page, "noScanState")
            verify(empty.visible)
            compare(empty.title, "Nothing to list yet")
            compare(empty.message, "Scan to find your largest files.")
            verify(!find(page, "largeFilesSelectionBar").visible)
            verify(!find(page, "filterRow").visible)
        }

        function test_clickFocusesThenPicks() {
            open(true)
            const row = rows()[0]
            compare(row.row.name, "trip.mov")
            let focusedAtToggle = false
            row.toggled.connect(function() { focusedAtToggle = row.activeFocus })
            mouseClick(row, 200, row.height / 2)
            verify(focusedAtToggle)
            tryVerify(function() { return rows()[0].isSelected })
            // Drawn again in place: the same row keeps the focus ring.
            compare(rows()[0], row)
            verify(row.activeFocus)
            compare(page.controller.selectedCount, 1)
            const bar = find(page, "largeFilesSelectionBar")
            verify(find(bar, "selectionBytes").visible)
            compare(find(bar, "selectionCounts").text, "· 1 selected")
            verify(find(bar, "clearSelectionButton").visible)
            verify(find(bar, "reviewButton").enabled)
            verify(!find(bar, "selectionHint").visible)
        }

        function test_spaceAndReturnToggle() {
            open(true)
            const row = rows()[1]
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(function() { return rows()[1].isSelected })
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !rows()[1].isSelected })
            compare(page.controller.selectedCount, 0)
        }

        function test_appRowsAreListedNotPicked() {
            open(true)
            const app = rows()[2]
            verify(app.listOnly)
            verify(!find(app, "checkbox").visible)
            compare(find(app, "pickBox").help, "Remove apps from Apps")
            mouseClick(app, 200, app.height / 2)
            verify(app.activeFocus)
            app.forceActiveFocus()
            // The row's toggle is what would select it: Space sends it, and
            // the controller keeps an app out of the selection.
            toggles.target = app
            toggles.clear()
            keyClick(Qt.Key_Space)
            compare(toggles.count, 1)
            verify(!rows()[2].isSelected)
            compare(page.controller.selectedCount, 0)
        }

        function test_dateModifiedShowsReset() {
            open(true)
            const reset = find(page, "resetButton")
            verify(!reset.visible)
            page.controller.setDateField(1)
            verify(reset.visible)
            compare(find(page, "ageMenu").title, "Modified")
            compare(find(page, "ageMenu").value, "Any age")
            mouseClick(reset)
            verify(!reset.visible)
            compare(find(page, "ageMenu").title, "Added")
        }

        function test_theBarsThreeLooks() {
            open(true)
            const bar = find(page, "largeFilesSelectionBar")
            verify(bar.visible)
            // Nothing picked, nothing refused.
            verify(find(bar, "selectionHint").visible)
            compare(find(bar, "selectionHint").text, "Nothing selected. Click a row to pick it.")
            verify(!find(bar, "skippedPill").visible)
            verify(!find(bar, "clearSelectionButton").visible)
            verify(!find(bar, "reviewButton").enabled)
            // A pick the plan refuses (the file is not on disk): the pill with its reason.
            page.controller.toggle(root + "/trip.mov")
            // Known before any click: the button is off and its tooltip says why.
            tryVerify(function() { return find(bar, "skippedPill").visible })
            verify(!find(bar, "reviewButton").enabled)
            verify(bar.reviewHelp.indexOf("Nothing to review: every selected file was skipped.") === 0,
                   bar.reviewHelp)
            compare(find(bar, "skippedPill").text, "1 skipped")
            verify(find(bar, "skippedPill").help.indexOf("trip.mov: ") === 0)
            verify(find(bar, "selectionBytes").visible)
            verify(find(bar, "clearSelectionButton").visible)
            // Every pick skipped: nothing is left to review, and the bar says why.
            verify(!find(bar, "reviewButton").enabled)
            verify(find(bar, "allSkippedLine").visible)
            const why = find(bar, "allSkippedLine").text
            verify(why.indexOf("Nothing to review: every selected file was skipped.") === 0, why)
            // A filter that no longer lists the pick: nothing picked, the refusal still held.
            page.controller.setKind(1)
            tryVerify(function() { return !page.controller.isLoading && page.controller.rowCount === 1 }, 10000)
            compare(page.controller.selectedCount, 0)
            verify(find(bar, "selectionHint").visible)
            verify(find(bar, "skippedPill").visible)
            verify(!find(bar, "clearSelectionButton").visible)
            verify(!find(bar, "reviewButton").enabled)
            verify(!find(bar, "allSkippedLine").visible)
            // The next pick empties it.
            page.controller.toggle(root + "/disk.iso")
            verify(!find(bar, "skippedPill").visible)
            verify(find(bar, "reviewButton").enabled)
            compare(bar.reviewHelp, "Opens the plan. Nothing moves until you confirm.")
            waitForRendering(bar)
            mouseClick(find(bar, "clearSelectionButton"))
            verify(find(bar, "selectionHint").visible)
        }

        function test_aNewHistoryHeadClearsAndLoads() {
            open(true)
            page.controller.toggle(root + "/disk.iso")
            compare(page.controller.selectedCount, 1)
            world.setHistoryHead(41)
            compare(page.controller.selectedCount, 0)
            verify(page.controller.isLoading)
            tryVerify(function() { return !page.controller.isLoading }, 10000)
            compare(page.controller.rowCount, 3)
        }
    }
}

// The Duplicates page drawn over a real state and a fixture result: the
// no-scan card with a disabled Search, the hero and groups line, the
// selection bar's hint and counts, the left-out pill and its sheet (holders,
// folders, one refusal without a hairline, Return closes it, counted as a
// modal while open), the unfinished swaps card and the held search's card.
import QtQuick
import QtTest
import QtQuick.Controls
import Velmora.Design
import Velmora.Features.Duplicates
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 800

    // Fresh worlds per test; the page goes before them.
    property var world: null
    property var stateWorld: null
    Component { id: worldComponent; DuplicatesWorld {} }
    Component { id: stateComponent; ToolbarWorld {} }
    Component {
        id: pageComponent
        DuplicatesView {
            anchors.fill: parent
            appState: root.stateWorld ? root.stateWorld.state : null
            model: root.world ? root.world.model : null
        }
    }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }
    function first(item, name) { return findAll(item, name, [])[0] }
    function visibleOne(item, name) {
        const all = findAll(item, name, [])
        for (let i = 0; i < all.length; ++i) if (all[i].visible) return all[i]
        return null
    }

    TestCase {
        name: "DuplicatesPage"
        when: windowShown

        function makeWorlds() {
            root.stateWorld = createTemporaryObject(stateComponent, root)
            root.world = createTemporaryObject(worldComponent, root)
        }

        function makePage(scene) {
            makeWorlds()
            const stateWorld = root.stateWorld
            const world = root.world
            stateWorld.addScan("A", 1, true, "/home/user", 0)
            stateWorld.load("A")
            tryVerify(function() { return stateWorld.scansSettled() })
            world.scene(scene)
            const page = createTemporaryObject(pageComponent, root)
            waitForRendering(page)
            return page
        }

        function test_withoutAScan() {
            makeWorlds()
            const page = createTemporaryObject(pageComponent, root)
            waitForRendering(page)
            const button = first(page, "searchButton")
            compare(button.text, "Search")
            compare(button.enabled, false)
            verify(first(page, "noScanState").visible)
            compare(first(page, "duplicatesSelectionBar").visible, false)
        }

        // The result arrives after the page was made (the search ends while
        // it is shown); the page still shows its title and its button.
        function test_thePageOpensAtItsTop_data() {
            return [{ tag: "rows", scene: "rows" }, { tag: "swaps", scene: "swaps" },
                    { tag: "expanded", scene: "expanded" }]
        }
        function test_thePageOpensAtItsTop(data) {
            makeWorlds()
            root.stateWorld.addScan("A", 1, true, "/home/user", 0)
            root.stateWorld.load("A")
            tryVerify(function() { return root.stateWorld.scansSettled() })
            const page = createTemporaryObject(pageComponent, root)
            waitForRendering(page)
            root.world.scene(data.scene)
            tryVerify(function() { return page.controller.content === "result" })
            waitForRendering(page)
            compare(first(page, "pageHeader").mapToItem(page, 0, 0).y, 22)
        }

        function test_resultWithHeroAndBar() {
            const page = makePage("rows")
            compare(page.controller.content, "result")
            compare(first(page, "searchButton").text, "Search again")
            compare(first(page, "groupsLine").text, "5 groups")
            compare(first(page, "canFree").text, page.controller.hero.canFree)
            compare(first(page, "countLine").plain, "14 files in 5 groups")
            const bar = first(page, "duplicatesSelectionBar")
            verify(bar.visible)
            verify(first(bar, "selectionHint").visible)
            compare(first(bar, "selectionHint").text, "Nothing selected. Click a group to pick it.")
            compare(first(bar, "clearSelectionButton").visible, false)
            compare(bar.reviewButton.enabled, false)
            mouseClick(first(page, "selectAllButton"))
            compare(first(page, "selectAllButton").text, "Deselect all")
            compare(first(bar, "selectionCounts").text, "· 8 copies in 5 groups")
            compare(first(bar, "clearSelectionButton").visible, true)
            compare(bar.reviewButton.enabled, true)
        }

        function test_leftOutSheet() {
            const page = makePage("bar")
            const bar = first(page, "duplicatesSelectionBar")
            const pill = first(bar, "leftOutPill")
            verify(pill.visible)
            compare(bar.values.leftOut, "3 left out")
            mouseClick(pill)
            tryCompare(bar.sheet, "opened", true)
            verify(ModalPopups.anyOpen)
            const sheet = bar.sheet
            compare(first(sheet.contentItem, "leftOutTitle").text, "3 left out")
            compare(first(sheet.contentItem, "holdersText").text, "Quit Slack, Code and search again.")
            const rows = findAll(sheet.list.contentItem, "leftOutRow", [])
            compare(rows.length, 3)
            compare(first(rows[0], "leftOutHairline").visible, false)
            compare(first(rows[1], "leftOutHairline").visible, true)
            compare(first(rows[0], "leftOutFolder").text, "/home/u/Backup")
            compare(first(rows[0], "leftOutFolder").help, "/home/u/Backup/trip copy.mov")
            compare(first(rows[2], "leftOutFolder").text, "/media/usb")
            compare(first(rows[0], "leftOutReason").text, "In use by Slack")
            // Rows that fit show no scroll bar over their pills.
            const scrollBar = sheet.list.ScrollBar.vertical
            compare(sheet.list.contentHeight, sheet.list.height)
            verify(!scrollBar.visible || scrollBar.opacity === 0)
            keyClick(Qt.Key_Return)
            tryCompare(bar.sheet, "opened", false)
            // Rows taller than the box: the scroll bar shows at rest, and the
            // pills keep clear of it.
            const many = []
            for (let i = 0; i < 12; ++i) many.push({ name: "copy " + i + ".mov", folder: "/home/u/Backup",
                                                     path: "/home/u/Backup/copy " + i + ".mov", reason: "In use by Slack" })
            sheet.values = Object.assign({}, sheet.values, { rows: many })
            mouseClick(pill)
            tryCompare(bar.sheet, "opened", true)
            tryVerify(function() { return sheet.list.contentHeight > sheet.list.height })
            verify(scrollBar.visible && scrollBar.opacity > 0 && scrollBar.policy === ScrollBar.AlwaysOn)
            for (const row of findAll(sheet.list.contentItem, "leftOutRow", [])) {
                const reason = first(row, "leftOutReason")
                const right = reason.mapToItem(sheet.list, reason.width, 0).x
                verify(right <= scrollBar.x - 4, right + " touches the scroll bar at " + scrollBar.x)
            }
            keyClick(Qt.Key_Return)
            tryCompare(bar.sheet, "opened", false)
            verify(!ModalPopups.anyOpen)
            // Clear selection takes the pill away with the selection.
            mouseClick(first(bar, "clearSelectionButton"))
            compare(pill.visible, false)
            compare(first(bar, "selectionHint").visible, true)
        }

        function test_unfinishedSwaps() {
            const page = makePage("swaps")
            const card = visibleOne(page, "unfinishedSwapsCard")
            verify(card !== null)
            const rows = findAll(card, "swapRow", [])
            compare(rows.length, 2)
            compare(first(rows[0], "swapLabel").text, "Original, place empty")
            compare(first(rows[0], "swapButton").text, "Put back")
            compare(first(rows[1], "swapLabel").text, "Not matched")
            compare(first(rows[1], "swapButton").text, "Move to Trash")
            compare(first(rows[0], "swapFolder").help, "/home/u/Videos/.trip.mov.velmora-swap")
            mouseClick(first(rows[0], "swapButton"))
            verify(root.stateWorld.activeSheetId() !== "")
            root.stateWorld.clearSheet()
        }

        function test_noGroups() {
            const page = makePage("empty")
            verify(first(page, "noDuplicatesCard").visible)
            compare(first(page, "duplicatesSelectionBar").visible, false)
            verify(first(page, "duplicatesHero").visible)
        }

        function test_aHeldSearchShowsItsStage() {
            const page = makePage("progress")
            tryCompare(page.controller, "content", "progress")
            tryCompare(first(page, "progressTitle"), "text", "Comparing contents")
            compare(first(page, "progressCounter").text, "400.0 MB of 1.00 GB")
            compare(first(page, "searchButton").text, "Stop")
            mouseClick(first(page, "searchButton"))
            compare(page.controller.content, "stopped")
            verify(first(page, "stoppedCard").visible)
        }
    }
}

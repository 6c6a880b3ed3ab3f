// The Projects page drawn over a real state and a model whose checks answer
// with a scene's records: the no-scan state, the loading and empty cards,
// the hero, the notes banner, the table's column header lined up with the
// rows, a long list built lazily, the bar with its left-out pill, and a scan
// starting while projects are listed.
import QtQuick
import QtTest
import Velmora.Features.Projects
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 800

    // Fresh worlds per test; the page goes before them.
    property var world: null
    property var stateWorld: null
    property var page: null
    Component { id: worldComponent; ProjectsWorld {} }
    Component { id: stateComponent; ToolbarWorld {} }
    Component {
        id: pageComponent
        ProjectsView {
            anchors.fill: parent
            appState: root.stateWorld ? root.stateWorld.state : null
            model: root.world ? root.world.model : null
            Component.onCompleted: if (root.world) root.world.attach(controller)
        }
    }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }
    function first(item, name) { return findAll(item, name, [])[0] }

    TestCase {
        id: testCase
        name: "ProjectsPage"
        when: windowShown

        function makeWorlds() {
            root.stateWorld = createTemporaryObject(stateComponent, root)
            root.world = createTemporaryObject(worldComponent, root)
        }
        function makePage(scene) {
            makeWorlds()
            root.world.scene(scene)
            root.stateWorld.addScan("A", 1, true, "/home/user", 0)
            root.stateWorld.load("A")
            tryVerify(() => root.stateWorld.scansSettled())
            const page = createTemporaryObject(pageComponent, root)
            root.page = page
            waitForRendering(page)
            return page
        }
        // The temporary objects go in the order they were made, the worlds first: a
        // page outliving its world would see its list emptied while still making rows.
        function cleanup() {
            if (root.page) root.page.destroy()
            root.page = null
            wait(0)
        }
        function settled(page) {
            tryVerify(() => !page.controller.checking)
            page.list.forceLayout()
            waitForRendering(page)
        }

        function test_withoutAScan() {
            makeWorlds()
            const page = createTemporaryObject(pageComponent, root)
            root.page = page
            waitForRendering(page)
            verify(first(page, "noScanState").visible)
            compare(first(page, "noScanState").title, "Nothing to list yet")
            compare(first(page, "refreshButton").enabled, false)
            compare(page.bar.visible, false)
            compare(root.world.checks(), 0)
        }

        function test_noRepositories() {
            const page = makePage("loading")
            tryVerify(() => first(page, "loadingCard").visible)
            verify(!first(page, "noReposCard").visible)
            compare(first(page, "refreshButton").enabled, false)
        }

        function test_emptyCheck() {
            const page = makePage("empty")
            settled(page)
            verify(first(page, "noReposCard").visible)
            verify(!first(page, "loadingCard").visible)
            compare(first(page, "refreshButton").enabled, true)
            compare(page.bar.visible, false)
        }

        function test_listWithHeroControlsAndBar() {
            const page = makePage("list")
            settled(page)
            verify(first(page, "projectsHero").visible)
            compare(first(page, "heroCounts").text, "9 repos, 8 with build output")
            verify(first(page, "heroCanFree").visible)
            verify(!first(page, "notesBanner").visible)
            verify(page.bar.visible)
            compare(first(page, "selectionHint").text, "Nothing selected. Click a row to pick its build folders.")
            compare(first(page, "clearSelectionButton").visible, false)
            compare(page.bar.reviewButton.enabled, false)
            verify(first(page, "selectIdleButton").enabled)
            verify(first(page, "checkedText").visible)
        }

        function test_columnHeaderLinesUpWithTheRows() {
            const page = makePage("list")
            settled(page)
            const rows = findAll(page.list.contentItem, "projectRow", [])
            verify(rows.length > 0)
            const row = rows[0]
            const rightOf = (item) => item.mapToItem(page, item.width, 0).x
            const leftOf = (item) => item.mapToItem(page, 0, 0).x
            const header = (name) => first(page, name)
            const cell = (name) => first(row, name)
            const project = header("headerProject")
            // The title sits over the names, indented past the checkbox column.
            compare(project.leftPadding, 28)
            fuzzyCompare(leftOf(project), leftOf(cell("selectionMark")), 0.5)
            fuzzyCompare(leftOf(cell("nameColumn")) - leftOf(cell("selectionMark")), 28, 0.5)
            fuzzyCompare(leftOf(project) + project.leftPadding, leftOf(cell("nameColumn")), 0.5)
            fuzzyCompare(rightOf(header("headerLastCommit")), rightOf(cell("ageCell")), 0.5)
            fuzzyCompare(rightOf(header("headerSize")), rightOf(cell("rowTotal")), 0.5)
            fuzzyCompare(rightOf(header("headerBuild")), rightOf(cell("buildCell")), 0.5)
            fuzzyCompare(rightOf(header("headerArrow")), rightOf(row.arrow), 0.5)
            compare(header("headerLastCommit").width, 92)
            compare(header("headerSize").width, 64)
            compare(header("headerBuild").width, 132)
            compare(header("headerArrow").width, 32)
        }

        function test_aPickAndTheBar() {
            const page = makePage("list")
            settled(page)
            const rows = findAll(page.list.contentItem, "projectRow", [])
            const ready = rows.filter(r => r.row.name === "ready")[0]
            mouseClick(first(ready, "lineTarget"), 300, 10)
            tryVerify(() => ready.isSelected)
            verify(first(page, "clearSelectionButton").visible)
            verify(page.bar.reviewButton.enabled)
            compare(first(page, "selectionCounts").text, "· 1 build folder in 1 project")
            mouseClick(ready.arrow)
            tryVerify(() => ready.isExpanded)
            verify(ready.isSelected)
        }

        function test_aReviewChecksThenListsWhatItLeftOut() {
            const page = makePage("list")
            settled(page)
            root.world.holdReview()
            const rows = findAll(page.list.contentItem, "projectRow", [])
            const ready = rows.filter(r => r.row.name === "ready")[0]
            mouseClick(first(ready, "lineTarget"), 300, 10)
            tryVerify(() => page.bar.reviewButton.enabled)
            mouseClick(page.bar.reviewButton)
            // While the picked folders are checked again the button shows its loader and takes no press.
            tryVerify(() => page.bar.reviewButton.loading)
            verify(!page.bar.reviewButton.enabled)
            const loader = first(page.bar.reviewButton, "buttonLoader")
            verify(loader.visible)
            compare(loader.label, "Checking")
            root.world.releaseReview()
            // The folder was gone by then: nothing to plan, and the pill says why.
            const pill = first(page, "leftOutPill")
            tryVerify(() => pill.visible)
            tryVerify(() => !page.bar.reviewButton.loading)
            compare(pill.text, "1 left out")
            compare(pill.help, "~/Code/ready/node_modules: Already gone")
            compare(root.stateWorld.activeSheetId(), "")
        }

        function test_truncatedShowsTheBanner() {
            const page = makePage("truncated")
            settled(page)
            verify(first(page, "notesBanner").visible)
            compare(first(page, "notesText").text, "Showing the first 2,000 repos")
            // The header grew after the first layout; the page still shows its top.
            const header = first(page, "pageHeader")
            compare(header.mapToItem(page, 0, 0).y, 22)
            // The info names build output a Linux home holds, and no macOS folders.
            verify(header.info.indexOf("node_modules, target, build, .gradle and .venv") > 0)
            for (const word of ["Library", "DerivedData", "Pods"]) verify(header.info.indexOf(word) < 0, word)
        }

        function test_filterMatchingNothing() {
            const page = makePage("list")
            settled(page)
            page.controller.query = "zzz"
            waitForRendering(page)
            verify(first(page, "nothingMatches").visible)
            compare(first(page, "selectIdleButton").enabled, false)
            compare(first(page, "toggleAllButton").text, "Select all")
            compare(first(page, "toggleAllButton").enabled, false)
            verify(page.bar.visible)
            verify(first(page, "projectsHero").visible)
        }

        function test_leftOutPill() {
            const page = makePage("list")
            settled(page)
            root.world.setLeftOut(7)
            const pill = first(page, "leftOutPill")
            tryVerify(() => pill.visible)
            compare(pill.text, "7 left out")
            compare(pill.help.split("\n").length, 6)
            compare(pill.help.split("\n")[0], "~/Code/gone-1/node_modules: Already gone")
        }

        function test_aScanStartingHidesTheList() {
            const page = makePage("list")
            settled(page)
            verify(page.bar.visible)
            root.stateWorld.setRunning(0.2, 1)
            tryVerify(() => first(page, "noScanState").visible)
            compare(page.bar.visible, false)
            compare(first(page, "refreshButton").enabled, false)
            compare(findAll(page.list.contentItem, "projectRow", []).length, 0)
        }

        function test_aLongListIsBuiltLazily() {
            const page = makePage("huge")
            settled(page)
            compare(page.list.count, 2000)
            const made = findAll(page.list.contentItem, "projectRow", []).length
            verify(made > 0 && made < 100, "rows made: " + made)
        }
    }
}

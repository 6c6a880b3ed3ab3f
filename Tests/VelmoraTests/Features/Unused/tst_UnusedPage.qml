// The Unused page over a real application state with scripted unused items:
// the no-scan state, the header's Refresh, a kind page that stays lazy with
// 10,000 entries and shows a row's focus, and the stale worktrees page with
// its tabs, row actions and rules popover.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Features.Unused
import VelmoraFakes

Item {
    id: root
    width: 1000
    height: 900

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: unusedComponent; UnusedWorld {} }
    Component { id: viewComponent; UnusedView { width: 1000; height: 900 } }
    IncubationProbe { id: incubation }

    function find(item, name) {
        if (item.objectName === name && item.visible) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }
    function findAll(item, name, into) {
        if (item.objectName === name && item.visible) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }

    TestCase {
        name: "UnusedPage"
        when: windowShown

        // A page's lists make the delegates beyond their views in the
        // window's idle time: a test ends once they are made, or the engine
        // may go with some still being made.
        function cleanup() {
            tryVerify(() => incubation.incubating(root) === 0, 5000, "the lists have made their delegates")
        }

        function pageOf(scene) {
            const world = createTemporaryObject(worldComponent, root)
            const unused = createTemporaryObject(unusedComponent, root, {world: world})
            const view = createTemporaryObject(viewComponent, root, {appState: world.state})
            if (scene !== "") unused.scene(scene)
            waitForRendering(view)
            return {world: world, unused: unused, view: view}
        }

        function test_noScan() {
            const view = pageOf("").view
            verify(find(view, "noScanState") !== null)
            verify(!find(view, "refreshButton").enabled)
            compare(find(view, "unusedSelectionBar"), null)
            compare(find(view, "checkedTime"), null)
        }

        function test_headerWithAStoredRun() {
            const view = pageOf("mixed").view
            compare(find(view, "noScanState"), null)
            verify(find(view, "refreshButton").enabled)
            verify(find(view, "checkedTime").text.startsWith("Checked "))
            verify(find(view, "unusedSelectionBar") !== null)
        }

        function test_aKindPageOfTenThousandStaysLazy() {
            const shown = pageOf("huge")
            shown.unused.open(shown.view.pageModel, "downloads")
            waitForRendering(shown.view)
            const rows = findAll(shown.view, "kindRow", [])
            verify(rows.length > 0)
            verify(rows.length < 100, "delegates made: " + rows.length)
            // A click focuses the row and draws its ring.
            const first = rows[0]
            mouseClick(first, 200, 20)
            tryVerify(() => first.activeFocus)
            compare(find(first, "rowFocusRing").opacity, 0.6)
            verify(first.isSelected)
        }

        function test_worktreesPage() {
            const shown = pageOf("worktrees")
            const view = shown.view
            shown.unused.open(view.pageModel, "worktrees")
            waitForRendering(view)
            verify(find(view, "staleWorktreesPage") !== null)
            compare(find(view, "census").text, "1,234 checked in 18 repos")
            const tabs = findAll(view, "worktreeTab", [])
            compare(tabs.length, 3)
            verify(tabs[0].selected && !tabs[1].selected)
            verify(find(view, "worktreeSelectAll") !== null)

            mouseClick(tabs[2])
            verify(findAll(view, "worktreeTab", [])[2].selected)
            compare(find(view, "worktreeSelectAll"), null)
            waitForRendering(view)
            const actions = findAll(view, "worktreeAction", [])
            compare(actions.length, 1)
            compare(actions[0].text, "Unlock and remove")

            mouseClick(find(view, "worktreeRulesInfo"))
            const overlay = view.Overlay.overlay
            tryVerify(() => findAll(overlay, "worktreeRule", []).length === 7)
            compare(find(overlay, "worktreeRulesBackground").width, 320)
            const details = findAll(overlay, "ruleDetail", []).map(t => t.text)
            compare(details[1], "idle 14+ days, temp folder, or agent made")
            compare(details[4], "or active in 14 days")
        }
    }
}

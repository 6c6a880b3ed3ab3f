// The stale worktrees page over repositories real git made and velmora-scan
// indexed, computed by the real worktree collector: the three tabs and the
// census, Keep and Unkeep written to the index (read back with sqlite3, and
// after a restart), and "Unlock and remove" opening a reviewed plan.
import QtQuick
import QtTest
import Velmora.Features.Unused
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: worldComponent; WorktreeReposWorld {} }
    Component { id: viewComponent; UnusedView { width: 1100; height: 900 } }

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
        name: "StaleWorktreesOnRepos"
        when: windowShown

        // The page of the world's worktrees, computed and opened from the home's tile.
        function openedPage(world) {
            const view = createTemporaryObject(viewComponent, root, {appState: world.state})
            world.load()
            tryVerify(() => world.settled() && findAll(view, "kindOpen", []).length > 0, 60000)
            const tiles = findAll(view, "kindOpen", [])
            compare(tiles.length, 1)
            mouseClick(tiles[0])
            tryVerify(() => find(view, "staleWorktreesPage") !== null)
            waitForRendering(view)
            return view
        }
        function made() {
            const world = createTemporaryObject(worldComponent, root)
            compare(world.failure, "")
            return world
        }
        function showTab(view, index) {
            mouseClick(findAll(view, "worktreeTab", [])[index])
            tryVerify(() => findAll(view, "worktreeTab", [])[index].selected)
            waitForRendering(view)
        }
        function rowAt(view, path) {
            const rows = findAll(view, "worktreeRow", [])
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].row.path === path) return rows[i]
            }
            return null
        }
        function shownPaths(view) {
            return findAll(view, "worktreeRow", []).map(r => r.row.path).sort()
        }
        function actionOf(row) {
            verify(row !== null, "no such row")
            return find(row, "worktreeAction")
        }

        function test_theThreeTabsAndTheCensus() {
            const world = made()
            const view = openedPage(world)
            compare(find(view, "census").text, "3 checked in 1 repo")
            const tabs = findAll(view, "worktreeTab", [])
            compare(tabs.length, 3)
            verify(tabs[0].selected && !tabs[1].selected && !tabs[2].selected)
            const lines = findAll(view, "tabLine", []).map(t => t.text)
            verify(lines[0].startsWith("1 merged and clean \u00b7 "), lines[0])
            verify(lines[1].startsWith("1 kept worktree \u00b7 "), lines[1])
            compare(lines[2], "1 kept as they are")
            compare(shownPaths(view), [world.tree("merged")])
            compare(actionOf(rowAt(view, world.tree("merged"))).text, "Keep")
            verify(find(view, "worktreeSelectAll") !== null)

            // The worktree with changes shows under its build folder's tab only.
            showTab(view, 1)
            compare(shownPaths(view), [world.tree("dirty")])
            compare(actionOf(rowAt(view, world.tree("dirty"))).text, "Keep")
            // A click on the row selects it; its tile counts it from another tab.
            const build = rowAt(view, world.tree("dirty"))
            mouseClick(find(build, "lineTarget"), 300, 12)
            tryVerify(() => build.isSelected)
            showTab(view, 2)
            compare(shownPaths(view), [world.tree("locked")])
            compare(find(view, "worktreeSelectAll"), null)
            compare(actionOf(rowAt(view, world.tree("locked"))).text, "Unlock and remove")
            const pills = findAll(view, "tabSelected", [])
            compare(pills.length, 1)
            compare(pills[0].text, "1 selected")
            verify(find(findAll(view, "worktreeTab", [])[1], "tabSelected") !== null)
        }

        function test_keepAndUnkeepLiveInTheIndexAcrossARestart() {
            const world = made()
            let view = openedPage(world)
            const merged = world.tree("merged")
            mouseClick(actionOf(rowAt(view, merged)))
            tryVerify(() => world.keptRows().length === 1, 30000)
            compare(world.keptRows(), [world.repo + "|" + merged])
            tryVerify(() => rowAt(view, merged) === null)
            showTab(view, 2)
            tryVerify(() => rowAt(view, merged) !== null)
            compare(actionOf(rowAt(view, merged)).text, "Unkeep")

            // A restart reads the kept worktree back from the index.
            view.appState = null
            world.restart()
            view.destroy()
            view = openedPage(world)
            showTab(view, 2)
            verify(rowAt(view, merged) !== null)
            compare(actionOf(rowAt(view, merged)).text, "Unkeep")
            mouseClick(actionOf(rowAt(view, merged)))
            tryVerify(() => world.keptRows().length === 0, 30000)
            tryVerify(() => rowAt(view, merged) === null)
            showTab(view, 0)
            tryVerify(() => rowAt(view, merged) !== null)
            compare(actionOf(rowAt(view, merged)).text, "Keep")

            // Keep on a build folder keeps its worktree.
            showTab(view, 1)
            mouseClick(actionOf(rowAt(view, world.tree("dirty"))))
            tryVerify(() => world.keptRows().length === 1, 30000)
            compare(world.keptRows(), [world.repo + "|" + world.tree("dirty")])
        }

        function test_unlockAndRemoveOpensAPlanOfTwoItems() {
            const world = made()
            const view = openedPage(world)
            showTab(view, 2)
            const locked = world.tree("locked")
            mouseClick(actionOf(rowAt(view, locked)))
            const items = world.planItems()
            compare(items.length, 2)
            const url = "file://" + locked
            compare(items[0].path, url)
            compare(items[1].path, url)
            compare(items[0].sizeBytes, 0)
            verify(items[1].sizeBytes > 300000, items[1].sizeBytes)
            compare(items[0].safety, "confirm")
            compare(items[1].safety, "confirm")
            const unlock = JSON.parse(items[0].command).shellCommand
            compare(unlock.executable, "/usr/bin/git")
            compare(unlock.args, ["-C", world.repo, "worktree", "unlock", "--", locked])
            const remove = JSON.parse(items[1].command).shellCommand
            compare(remove.executable, "/usr/bin/git")
            compare(remove.args.slice(2), ["worktree", "remove", "--", locked])
        }
    }
}

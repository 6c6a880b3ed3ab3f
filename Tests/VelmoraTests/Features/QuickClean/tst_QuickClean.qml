// The Quick Clean page over a real application state with scripted rows:
// the empty state without a scan, the scan-in-progress form, a scan without
// rows, skeleton rows while the caches are read again, a click on empty
// space inside a row flipping its check box, and the way to Dev Caches.
import QtQuick
import QtTest
import Velmora.Features.QuickClean
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: worldComponent; QuickCleanWorld {} }
    Component { id: viewComponent; QuickCleanView { width: 1100; height: 900 } }

    TestCase {
        name: "QuickClean"
        when: windowShown

        property var toolbar: null
        property var world: null
        property var view: null

        function init() {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(worldComponent, root, { state: toolbar.state })
            view = createTemporaryObject(viewComponent, root, { appState: toolbar.state })
        }
        function find(item, name) {
            if (item.objectName === name) return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function findAll(item, name, into) {
            if (item.objectName === name) into.push(item)
            for (var i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
            return into
        }
        function shown(item) {
            for (var at = item; at; at = at.parent) if (!at.visible) return false
            return true
        }
        function texts(item, into) {
            if (item.text !== undefined && typeof item.text === "string" && item.visible) into.push(item.text)
            for (var i = 0; i < item.children.length; ++i) texts(item.children[i], into)
            return into
        }

        function test_noScanShowsTheEmptyState() {
            verify(shown(find(view, "noScan")))
            verify(shown(find(view, "noScanIdle")))
            verify(!shown(find(view, "banner")))
            verify(!shown(find(view, "autoCard")))
            var all = texts(find(view, "noScan"), [])
            verify(all.indexOf("Nothing to clean yet") >= 0, all)
            verify(all.indexOf("Scan to find safe caches.") >= 0, all)
            compare(find(view, "pageHeader").title, "Quick Clean")
            compare(find(view, "pageHeader").subtitle, "Caches their tools rebuild on demand")
        }

        function test_aRunningScanShowsItsProgress() {
            world.showRows(true)
            toolbar.setRunning(0.4, 2)
            verify(shown(find(view, "scanInProgress")))
            verify(!shown(find(view, "banner")))
        }

        function test_aScanWithoutRows() {
            world.showRows(false)
            waitForRendering(view)
            verify(shown(find(view, "banner")))
            compare(find(view, "selectedFigure").text, "0 B")
            compare(find(view, "selectedCount").text, "0 of 0 locations")
            verify(!find(view, "reviewButton").enabled)
            verify(shown(find(view, "autoEmpty")))
            compare(find(view, "autoEmpty").text, "No auto-tier caches in this scan.")
            verify(shown(find(view, "otherEmpty")))
            compare(find(view, "otherEmpty").text, "Every detected cache is auto-tier.")
            // Reading the caches again with nothing listed: four skeleton rows and "Reading".
            world.setRefreshing(true, true)
            verify(shown(find(view, "autoSkeleton")))
            compare(findAll(find(view, "autoSkeleton"), "skeletonRow", []).length, 4)
            verify(texts(find(view, "autoCard"), []).indexOf("Reading") >= 0)
            world.setRefreshing(false, false)
            verify(shown(find(view, "autoEmpty")))
        }

        function test_aClickAnywhereOnARowFlipsItsCheckBox() {
            world.showRows(true)
            waitForRendering(view)
            var rows = findAll(view, "autoRow", [])
            compare(rows.length, 5)
            // A locked row has the lock glyph and no check box.
            verify(shown(find(rows[2], "rowLock")))
            verify(!shown(find(rows[2], "rowCheck")))
            var check = find(rows[0], "rowCheck")
            verify(check.isOn)
            var before = view.model.countText
            // Empty space between the title and the pills.
            mouseClick(rows[0], rows[0].width * 0.6, rows[0].height / 2)
            verify(!find(findAll(view, "autoRow", [])[0], "rowCheck").isOn)
            verify(view.model.countText !== before)
            verify(find(view, "selectAllButton").enabled)
            mouseClick(find(view, "selectAllButton"))
            verify(find(findAll(view, "autoRow", [])[0], "rowCheck").isOn)
            verify(!find(view, "selectAllButton").enabled)
            // The other tiers, zero-byte ones too, are listed for information only.
            compare(findAll(view, "otherRow", []).length, 3)
        }

        function test_openDevCaches() {
            world.showRows(true)
            // The card lies below the fold of the test window: the button's own press.
            find(view, "openDevCachesButton").clicked()
            compare(toolbar.state.selectedTab, 10)
        }
    }
}

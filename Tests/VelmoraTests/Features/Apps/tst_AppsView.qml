// The Apps page over a real application state: the header's count and total,
// the first opening by total with "chevron.down", the column clicks, the
// first row without a hairline, the header's cells over the rows' cells and
// the explain box, a row's click and its context menu opening the sheet, and
// the empty state without a trailing total.
import QtQuick
import QtTest
import Velmora.Features.Apps
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 800

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: drillComponent; DrillDownWorld {} }
    Component { id: pageComponent; AppsView { anchors.fill: parent } }
    Component { id: removalsComponent; RemovalWorld {} }

    TestCase {
        name: "AppsView"
        when: windowShown
        property var world: null

        function page(scene) {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.fill(scene)
            const view = createTemporaryObject(pageComponent, root, { "appState": toolbar.state })
            waitForRendering(view)
            return view
        }
        function names(view) {
            return view.model.rows.map(row => row.name).join(",")
        }

        function test_headerSortAndRows() {
            const view = page("full")
            compare(findChild(view, "headerTotal").text, "2 apps · 2.23 GB")
            compare(view.model.content, "table")
            compare(names(view), "Blender,GIMP")
            const total = findChild(view, "sortTotal")
            compare(findChild(total, "sortArrow").symbol, "chevron.down")
            mouseClick(findChild(view, "sortName"))
            compare(names(view), "Blender,GIMP")
            compare(findChild(findChild(view, "sortName"), "sortArrow").symbol, "chevron.up")
            mouseClick(findChild(view, "sortName"))
            compare(names(view), "GIMP,Blender")
            mouseClick(findChild(view, "sortBinary"))
            compare(names(view), "Blender,GIMP")
            compare(findChild(findChild(view, "sortBinary"), "sortArrow").symbol, "chevron.down")

            const list = findChild(view, "appRows")
            tryCompare(list, "count", 2)
            const first = list.itemAtIndex(0)
            verify(!findChild(first, "rowHairline").visible)
            verify(findChild(list.itemAtIndex(1), "rowHairline").visible)
            // The titles stand over the cells: Binary's and Total's right edges meet the rows'.
            const binaryTitle = findChild(view, "sortBinary")
            const binaryCell = findChild(first, "binaryCell")
            compare(binaryTitle.mapToItem(view, binaryTitle.width, 0).x, binaryCell.mapToItem(view, binaryCell.width, 0).x)
            const totalTitle = findChild(view, "sortTotal")
            const totalCell = findChild(first, "totalCell")
            compare(totalTitle.mapToItem(view, totalTitle.width, 0).x, totalCell.mapToItem(view, totalCell.width, 0).x)
            compare(findChild(first, "binaryCell").text, "1.20 GB")

            mouseClick(findChild(first, "appRowButton"))
            compare(world.sheet(), "app:org.blender.Blender")
        }

        function test_theContextMenuOpensTheSheet() {
            const view = page("full")
            const list = findChild(view, "appRows")
            tryCompare(list, "count", 2)
            const second = list.itemAtIndex(1)
            mouseClick(findChild(second, "appRowButton"), 20, 10, Qt.RightButton)
            const menu = findChild(second, "rowMenu")
            tryVerify(() => menu.opened)
            const item = findChild(menu, "showBreakdown") || menu.itemAt(0)
            item.triggered()
            compare(world.sheet(), "app:org.gimp.GIMP")
        }

        function test_theEmptyState() {
            const view = page("noscan")
            compare(view.model.content, "empty")
            verify(findChild(view, "appsEmpty").visible)
            verify(!findChild(view, "headerTotal").visible)
            verify(!findChild(view, "appsTable").visible)
        }

        function rowMenuOf(row) {
            mouseClick(findChild(row, "appRowButton"), 20, 10, Qt.RightButton)
            const menu = findChild(row, "rowMenu")
            tryVerify(() => menu.opened)
            return menu
        }

        function test_reviewAndReclaimStartsTheRemovalReview() {
            const view = page("full")
            const removals = createTemporaryObject(removalsComponent, root)
            const list = findChild(view, "appRows")
            tryCompare(list, "count", 2)
            const second = list.itemAtIndex(1)
            const review = findChild(second, "rowRemoval")
            removals.attach(review)
            removals.hold()
            const menu = rowMenuOf(second)
            const item = findChild(menu, "reviewRemoval")
            compare(item.text, "Review & reclaim")
            compare(item.tooltip, "Remove GIMP and its leftovers")
            item.triggered()
            verify(review.building)
            compare(world.sheet(), "")
            removals.release()
            tryVerify(() => removals.settled(), 20000)
            // Nothing of GIMP is installed on this machine: the review is refused
            // and the refusal opens the application's sheet.
            verify(review.refused)
            compare(world.sheet(), "app:org.gimp.GIMP")
        }

        function test_refreshingAndRunningStates() {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.setAppsRefreshing(true)
            const view = createTemporaryObject(pageComponent, root, { "appState": toolbar.state })
            const header = findChild(view, "pageHeader")
            const skeleton = findChild(view, "appsSkeleton")
            const table = findChild(view, "appsTable")
            const total = findChild(view, "headerTotal")
            // Refreshing with no rollups: four skeleton rows and "Reading".
            verify(skeleton.visible)
            compare(skeleton.count, 4)
            verify(!findChild(view, "appsEmpty").visible)
            verify(!table.visible)
            compare(header.fetch.label, "Reading")
            verify(!total.visible)
            // Refreshing over old rollups: the old table, still "Reading".
            world.fill("full")
            verify(table.visible)
            verify(!skeleton.visible)
            compare(header.fetch.label, "Reading")
            compare(total.text, "2 apps · 2.23 GB")
            world.setAppsRefreshing(false)
            compare(header.fetch, null)
            // A running scan: the in-progress state, the header keeps its count and total.
            toolbar.setRunning(0.4, 1)
            verify(findChild(view, "appsRunning").visible)
            verify(!table.visible)
            verify(total.visible)
            compare(total.text, "2 apps · 2.23 GB")
        }
    }
}

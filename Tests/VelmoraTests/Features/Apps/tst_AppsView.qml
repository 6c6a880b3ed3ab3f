// The Apps page over a real application state: the header's count and total,
// the first opening by total with "chevron.down", the column clicks, the
// first row without a hairline, the header's cells over the rows' cells and
// the explain box, a row's click and its context menu opening the sheet, and
// the empty state without a trailing total.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 800

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: drillComponent; DrillDownWorld {} }
    Component { id: pageComponent; AppsView { anchors.fill: parent } }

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
    }
}

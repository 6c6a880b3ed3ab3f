// Files whose names would show something other than themselves (markup a
// rich text would draw, a right-to-left override that turns the extension, a
// line break, a terminal escape, bytes that are not UTF-8) in the views that
// show paths and in their tooltips: Large Files, the Storage Map with its
// inspector, and the reclaim sheet. Each shows the name's visible form on one
// line, as plain text, and so does the shared tooltip.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design
import Velmora.Features.LargeFiles
import Velmora.Features.Reclaim
import Velmora.Features.StorageMap
import VelmoraFakes

Item {
    id: top
    width: 1200
    height: 800

    Component { id: worldComponent; ToolbarWorld {} }
    Component { id: plantedComponent; PlantedNamesWorld {} }
    Component { id: modelComponent; LargeFilesModel {} }
    Component { id: largeFilesComponent; LargeFilesView { width: 1100; height: 800 } }
    Component { id: mapComponent; StorageMapView { width: 1200; height: 760 } }
    Component { id: sheetComponent; ReclaimSheet {} }

    TestCase {
        name: "PlantedNames"
        when: windowShown
        readonly property string root: "/data/planted"
        property var world: null
        property var planted: null

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function collect(item, name, list) {
            if (item.objectName === name && item.visible) list.push(item)
            for (let i = 0; i < item.children.length; ++i) collect(item.children[i], name, list)
            return list
        }
        // A text on screen: the visible form, never read as markup, and on one
        // line where the view gives it one (a name may wrap where it may).
        function expectShown(text, shown, where) {
            compare(text.text, shown, where)
            compare(text.textFormat, Text.PlainText, where + ": " + shown)
            if (text.wrapMode === Text.NoWrap) compare(text.lineCount, 1, where + ": " + shown)
        }
        // Hovers `item` until the shared tooltip opens over it; checks its
        // label shows `shown` as plain text.
        function expectToolTip(item, shown, where) {
            const tip = item.ToolTip.toolTip
            mouseMove(item, item.width / 2, item.height / 2)
            tryVerify(function() { return tip.opened && tip.parent === item }, 5000, where)
            compare(tip.text, shown, where)
            compare(tip.contentItem.text, shown, where)
            compare(tip.contentItem.textFormat, Text.PlainText, where + ": " + shown)
            // On the tooltip's plate, where it is drawn.
            verify(tip.contentItem.visible, where)
            verify(tip.contentItem.Window.window !== null, where)
            mouseMove(top, top.width - 2, top.height - 2)
            tryVerify(function() { return !tip.visible }, 5000)
        }

        function init() {
            Motion.freeze(1000)
            world = createTemporaryObject(worldComponent, top)
            planted = createTemporaryObject(plantedComponent, top)
            world.addScan("P", 1, true, root, 0)
        }

        function test_largeFilesRowsAndTheirFolderTooltips() {
            planted.addFiles(world, "P", root + "/Downloads", 5e9)
            world.load("P")
            tryVerify(function() { return world.state.currentScanId === "P" }, 10000)
            const page = createTemporaryObject(largeFilesComponent, top,
                                               { appState: world.state, model: createTemporaryObject(modelComponent, top) })
            tryVerify(function() { return page.controller.rowCount === planted.shown.length && !page.controller.isLoading },
                      10000)
            waitForRendering(page)
            const rows = collect(page, "largeFileRow", [])
            compare(rows.length, planted.shown.length)
            // Largest first, as the table plants them.
            for (let i = 0; i < rows.length; ++i) {
                const shown = planted.shown[i]
                expectShown(find(rows[i], "rowName"), shown, "row " + i)
                expectToolTip(find(rows[i], "rowFolder"), root + "/Downloads/" + shown, "folder of row " + i)
            }
        }

        function test_storageMapTilesTheirTooltipAndTheInspector() {
            planted.addFiles(world, "P", root, 4e5)
            const page = createTemporaryObject(mapComponent, top, { appState: world.state })
            world.load("P")
            tryCompare(page.controller, "treePath", root, 10000)
            tryCompare(page.controller, "loading", false)
            const map = find(page, "storageMap")
            tryCompare(map, "opacity", 1)
            waitForRendering(page)
            // Every tile of the map, found where it lies.
            const tiles = {}
            for (let x = 2; x < map.width; x += 6) {
                for (let y = 2; y < map.height; y += 6) {
                    const tile = map.layout.hitTest(x, y)
                    if (tile && !tile.isGroup) tiles[tile.displayName] = tile
                }
            }
            // The map's tree keeps names as their bytes are: a name that is
            // not UTF-8 shows its bytes written out, as everywhere else.
            const expected = planted.shown
            compare(Object.keys(tiles).sort(), expected.slice().sort())
            for (const shown of expected) {
                const tile = tiles[shown]
                mouseMove(map, tile.x + tile.width / 2, tile.y + tile.height / 2)
                const tooltip = find(map, "treemapTooltip")
                tryCompare(tooltip, "opacity", 1)
                expectShown(find(tooltip, "tooltipName"), shown, "map tooltip")
                mouseClick(map, tile.x + tile.width / 2, tile.y + tile.height / 2)
                tryCompare(page.controller, "selectedPath", tile.path)
                expectShown(find(page, "inspectorName"), shown, "inspector")
                compare(find(page, "inspectorPath").text, root + "/" + shown)
                mouseMove(top, top.width - 2, top.height - 2)
                tryCompare(tooltip, "visible", false)
            }
        }

        function test_theReclaimSheetsRowsAndTheirTooltips() {
            const sheet = createTemporaryObject(sheetComponent, top, { appState: world.state })
            sheet.session = planted.session(root)
            sheet.model.appeared()
            const list = find(sheet, "planList")
            tryVerify(function() { return list.count === planted.shown.length + 2 })
            waitForRendering(sheet)
            const expected = []
            for (const shown of planted.shown) expected.push({ title: shown, path: root + "/" + shown })
            expected.push({ title: planted.shown[4] + ".old", path: root + "/" + planted.shown[4] + ".old" })
            expected.push({ title: "", path: root + "/" + planted.shown[5] + " kept" })
            for (let i = 0; i < expected.length; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(sheet)
                const row = list.itemAtIndex(i)
                verify(row !== null, "row " + i)
                const title = find(row, "rowTitle")
                if (expected[i].title !== "") expectShown(title, expected[i].title, "title of row " + i)
                const location = find(row, "rowLocation")
                if (location.visible) expectShown(location, expected[i].path, "location of row " + i)
                // The tooltip of the row's texts: the whole path, or what protects it.
                const help = i === planted.shown.length + 1 ? "Protected: " + expected[i].path : expected[i].path
                expectToolTip(title.parent, help, "tooltip of row " + i)
            }
        }
    }
}

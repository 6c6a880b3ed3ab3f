// The interactive storage map under a real pointer: clicks and double-clicks
// on tiles, gaps and bands with the clock frozen (a click series needs the
// presses within the double-click interval, so separate clicks step the
// clock), a triple click carried onto the map the double-click opened, the
// tooltip's texts, swatch and place, the selection frame, and a painted base
// that hover never repaints.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes

Item {
    id: top
    width: 900
    height: 700

    // /home/u in 606 x 406: a group Projects (a folder leaf src with children,
    // a file README.md, a folder build without children), a file notes.txt,
    // and the remainder of three smaller items without a category.
    readonly property var homeTree: ({
        path: "/home/u",
        children: [
            { path: "/home/u/Projects", children: [
                { path: "/home/u/Projects/src", category: "DevCache", children: [
                    { path: "/home/u/Projects/src/main.c", size: 3000 } ] },
                { path: "/home/u/Projects/README.md", size: 2000, category: "Documents" },
                { path: "/home/u/Projects/build", size: 1000, dir: true } ] },
            { path: "/home/u/notes.txt", size: 2000, category: "Documents" },
            { path: "/home/u//Other", name: "Other", size: 1000, remainder: true, count: 3 }
        ]
    })
    // Projects opened: src fills the map as a group whose leaf lib is a folder.
    readonly property var projectsTree: ({
        path: "/home/u/Projects",
        children: [
            { path: "/home/u/Projects/src", children: [
                { path: "/home/u/Projects/src/lib", children: [
                    { path: "/home/u/Projects/src/lib/x.o", size: 9000 } ] } ] }
        ]
    })

    TreemapInteractiveMap {
        id: map
        width: 606
        height: 406
        layout: TreemapFixtures.layout(top.homeTree, 606, 406)
        property var opened: null
        onSelect: (tile) => selected.push(tile)
        onOpen: (tile) => {
            opens.push(tile)
            if (opened) layout = opened
        }
        property var selected: []
        property var opens: []
    }

    TestCase {
        name: "Treemap"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function centre(tile) { return Qt.point(tile.x + tile.width / 2, tile.y + tile.height / 2) }

        function init() {
            Motion.freeze(1000)
            map.layout = TreemapFixtures.layout(top.homeTree, 606, 406)
            map.selectedPath = ""
            map.opened = null
            map.selected = []
            map.opens = []
            mouseMove(top, 890, 690)
        }

        // A click of its own: past the double-click interval of the one before.
        function click(x, y) {
            Motion.advance(2)
            mouseClick(map, x, y)
        }

        function test_clicksSelectTilesAndGapsSelectNothing() {
            click(1, 1)
            compare(map.selected.length, 1)
            compare(map.selected[0], null)
            const projects = map.layout.tile("/home/u/Projects")
            verify(projects.isGroup)
            click(projects.x + 20, projects.y + 9)
            compare(map.selected[1].path, "/home/u/Projects")
            compare(map.selected[1].isGroup, true)
            const readme = centre(map.layout.tile("/home/u/Projects/README.md"))
            click(readme.x, readme.y)
            compare(map.selected[2].path, "/home/u/Projects/README.md")
            compare(map.selected[2].parentPath, "/home/u/Projects")
            compare(map.opens.length, 0)
        }

        function test_doubleClicks_data() {
            return [
                { tag: "file leaf", path: "/home/u/notes.txt", selects: 2, opens: 0 },
                { tag: "remainder", path: "/home/u//Other", selects: 2, opens: 0 },
                { tag: "folder leaf in a group", path: "/home/u/Projects/src", selects: 1, opens: 1,
                  parent: "/home/u/Projects" },
                { tag: "folder without children", path: "/home/u/Projects/build", selects: 1, opens: 1,
                  parent: "/home/u/Projects" },
            ]
        }

        function test_doubleClicks(data) {
            const tile = map.layout.tile(data.path)
            verify(tile !== null)
            const p = centre(tile)
            Motion.advance(2)
            mouseDoubleClickSequence(map, p.x, p.y)
            compare(map.selected.length, data.selects)
            compare(map.opens.length, data.opens)
            for (const s of map.selected) compare(s.path, data.path)
            if (data.opens) {
                compare(map.opens[0].path, data.path)
                compare(map.opens[0].isGroup, false)
                compare(map.opens[0].parentPath, data.parent)
            }
        }

        function test_theThirdClickOpensOnTheMapThenShown() {
            // The page opens the double-clicked folder: the map shows Projects.
            map.opened = TreemapFixtures.layout(top.projectsTree, 606, 406)
            const projects = map.layout.tile("/home/u/Projects")
            const x = projects.x + 30
            const y = projects.y + 9
            Motion.advance(2)
            mouseDoubleClickSequence(map, x, y)
            compare(map.opens.length, 1)
            compare(map.opens[0].path, "/home/u/Projects")
            compare(map.layout.rootPath, "/home/u/Projects")
            // The third click of the series lands on the band of the group src there.
            mouseClick(map, x, y)
            compare(map.opens.length, 2)
            compare(map.opens[1].path, "/home/u/Projects/src")
            compare(map.opens[1].isGroup, true)
            compare(map.selected.length, 1)
        }

        function test_hoverTexts_data() {
            return [
                { tag: "folder", path: "/home/u/Projects", selected: false,
                  hint: "Click to select, double-click to open" },
                { tag: "selected folder", path: "/home/u/Projects", selected: true, hint: "Double-click to open" },
                { tag: "file", path: "/home/u/notes.txt", selected: false, hint: "Click to select" },
                { tag: "selected file", path: "/home/u/notes.txt", selected: true, hint: "Selected" },
                { tag: "remainder", path: "/home/u//Other", selected: false, hint: "Click to select",
                  name: "3 smaller items" },
                { tag: "selected remainder", path: "/home/u//Other", selected: true, hint: "Selected" },
            ]
        }

        function test_hoverTexts(data) {
            const tile = map.layout.tile(data.path)
            if (data.selected) map.selectedPath = data.path
            const p = tile.isGroup ? Qt.point(tile.x + 10, tile.y + 9) : centre(tile)
            mouseMove(map, p.x, p.y)
            const tooltip = find(map, "treemapTooltip")
            tryCompare(tooltip, "opacity", 1)
            compare(find(tooltip, "tooltipHint").text, data.hint)
            compare(find(tooltip, "tooltipName").text, data.name || tile.displayName)
            compare(find(tooltip, "tooltipSize").text, tile.sizeText)
            compare(find(tooltip, "tooltipSwatch").color, tile.color)
            const hover = find(map, "treemapHover")
            // No highlight over the selected tile.
            compare(find(hover, "hoverLeaf").visible, !data.selected && !tile.isGroup)
            compare(find(hover, "hoverGroup").visible, !data.selected && tile.isGroup)
            mouseMove(top, 890, 690)
            tryCompare(tooltip, "visible", false)
        }

        function test_theRemainderSwatchIsTheNeutralGrey() {
            const rest = map.layout.tile("/home/u//Other")
            compare(rest.color, Theme.colors.catOther)
            const p = centre(rest)
            mouseMove(map, p.x, p.y)
            compare(find(find(map, "treemapTooltip"), "tooltipSwatch").color, Theme.colors.catOther)
        }

        function test_theTooltipFollowsThePointerAndFlipsAtTheRightEdge() {
            const tooltip = find(map, "treemapTooltip")
            const projects = map.layout.tile("/home/u/Projects")
            mouseMove(map, projects.x + 10, projects.y + 9)
            compare(tooltip.x, projects.x + 10 + 14)
            compare(tooltip.y, projects.y + 9 + 16)
            const notes = map.layout.tile("/home/u/notes.txt")
            const x = notes.x + notes.width - 3
            mouseMove(map, x, notes.y + 10)
            compare(tooltip.x, x - 10 - tooltip.width)
            verify(tooltip.width <= 260)
        }

        function test_theHoverHighlightFollowsTheTileKind() {
            const hover = find(map, "treemapHover")
            const projects = map.layout.tile("/home/u/Projects")
            mouseMove(map, projects.x + 10, projects.y + 9)
            verify(find(hover, "hoverGroup").visible)
            compare(find(hover, "hoverBand").height, 18)
            const src = centre(map.layout.tile("/home/u/Projects/src"))
            mouseMove(map, src.x, src.y)
            verify(find(hover, "hoverLeaf").visible)
            verify(!find(hover, "hoverGroup").visible)
        }

        function test_theSelectionFrame() {
            const frame = find(map, "selectionFrame")
            map.selectedPath = "/home/u/notes.txt"
            const notes = map.layout.tile("/home/u/notes.txt")
            verify(frame.visible)
            tryCompare(frame, "width", notes.width)
            tryCompare(frame, "x", notes.x)
            map.selectedPath = "/nowhere"
            verify(!frame.visible)
            // A tile narrower than 4 points gets a frame of 4; a tile with no rectangle none.
            map.layout = TreemapFixtures.layout({ path: "/t", children: [ { path: "/t/a", size: 5 } ] }, 9, 100)
            map.selectedPath = "/t/a"
            verify(frame.visible)
            tryCompare(frame, "width", 4)
            map.layout = TreemapFixtures.layout({ path: "/t", children: [ { path: "/t/a", size: 5 } ] }, 7.5, 100)
            verify(map.layout.tile("/t/a").isNullRect)
            verify(!frame.visible)
        }

        function test_hoverNeverRepaintsTheMap() {
            const canvas = find(map, "treemapCanvas")
            tryVerify(() => canvas.frameCount > 0 && !canvas.rendering)
            const before = canvas.renderCount
            for (let i = 0; i < 20; ++i) mouseMove(map, 20 + i * 25, 30 + i * 15)
            map.selectedPath = "/home/u/notes.txt"
            compare(canvas.renderCount, before)
        }
    }
}

// The map inspector on a real presenter over a fixture layout and a
// protected list of its own: the header's pills follow the pinned tile (the
// protected pill comes and goes with the list), the buttons and the clear
// button make their requests, the explain button opens its panel and drills,
// the protect menu runs its item, and the path line is selectable and wraps a
// long path without cutting it.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.StorageMap
import VelmoraFakes

Item {
    id: top
    width: 640
    height: 700

    readonly property string folder: "/home/u/Documents/a-very-long-folder-name-that-does-not-fit/and-another-one"
    readonly property string taxes: folder + "/Taxes"
    readonly property string notes: folder + "/notes.pdf"
    readonly property string rest: folder + "//Other"
    readonly property var mapLayout: TreemapFixtures.layout({
        path: folder, category: "Documents", children: [
            { path: taxes, size: 250000000, files: 1234, category: "Documents", children: [
                { path: taxes + "/2024", size: 150000000, category: "Documents", dir: true },
                { path: taxes + "/2023", size: 100000000, category: "Documents", dir: true } ] },
            { path: notes, size: 400000000, category: "Documents" },
            { path: rest, name: "Other", size: 300000000, remainder: true, count: 17 }
        ]
    }, 600, 400)

    MapInspectorWorld { id: world }

    MapInspector {
        id: inspector
        width: 250
        model: world.model
    }

    TestCase {
        name: "MapInspector"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function clickCentre(name) {
            // The buttons shown since the last frame are in place.
            waitForItemPolished(find(inspector, "inspectorActions"))
            const item = find(inspector, name)
            verify(item !== null && item.visible, name)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function pin(path) { world.model.tile = path ? top.mapLayout.tile(path) : null }

        // Taxes pinned, with a preview plan of three items.
        function init() {
            world.model.layout = top.mapLayout
            pin(top.taxes)
            world.model.planItems = 3
            world.model.planBytes = 1500000
            world.clearCalls()
        }

        function test_theHeaderFollowsTheModel() {
            verify(find(inspector, "selectedPill").visible)
            verify(!find(inspector, "inspectorEyebrow").visible)
            verify(find(inspector, "clearSelection").visible)
            verify(!find(inspector, "protectedPill").visible)
            world.model.runProtectItem()
            verify(world.isListed(top.taxes))
            verify(find(inspector, "protectedPill").visible)
            world.model.runProtectItem()
            verify(!world.isListed(top.taxes))
            verify(!find(inspector, "protectedPill").visible)
            // Nothing pinned: the folder shown.
            pin("")
            verify(!find(inspector, "selectedPill").visible)
            verify(!find(inspector, "clearSelection").visible)
            compare(find(inspector, "inspectorEyebrow").text, "THIS FOLDER")
        }

        function test_theButtonsCallTheirActions() {
            clickCentre("revealButton")
            clickCentre("reviewButton")
            clickCentre("openButton")
            clickCentre("clearSelection")
            compare(world.calls, ["reveal " + top.taxes, "review", "open " + top.taxes, "clear"])
            compare(find(inspector, "revealButton").text, "Reveal in the file manager")
            // No plan to review; a file opens nothing in the map.
            world.model.planItems = 0
            verify(!find(inspector, "reviewButton").visible)
            verify(find(inspector, "openButton").visible)
            pin(top.notes)
            verify(!find(inspector, "openButton").visible)
        }

        function test_theExplainButtonOpensThePanelAndDrills() {
            const explain = inspector.explain
            verify(explain.visible)
            compare(explain.style, "label")
            compare(explain.path, top.taxes)
            compare(explain.allocSize, 250000000)
            clickCentre("explainButton")
            tryCompare(explain, "presented", true)
            compare(explain.popover.panel.path, top.taxes)
            // The panel takes its own width inside the popover.
            compare(explain.popover.panel.width, 420)
            // The panel's request to open a folder closes the popover, then reaches the model.
            explain.popover.panel.drillRequested(top.taxes + "/2024")
            tryCompare(explain, "presented", false)
            compare(world.calls, ["drill " + top.taxes + "/2024"])

            // A file explains without drilling; the folded remainder has no explain.
            pin(top.notes)
            verify(explain.visible)
            verify(explain.drill === null)
            pin(top.rest)
            verify(!explain.visible)
        }

        function test_theMenuRunsItsItem() {
            mouseClick(inspector, 100, 100, Qt.RightButton)
            const menu = inspector.protectMenu
            tryCompare(menu, "opened", true)
            const item = menu.itemAt(0)
            compare(item.text, "Protect")
            compare(item.symbol, "lock")
            verify(find(item, "menuSymbol").visible)
            mouseClick(item, item.width / 2, item.height / 2)
            tryCompare(menu, "opened", false)
            verify(world.isListed(top.taxes))
            verify(find(inspector, "protectedPill").visible)
            // Now listed, the menu's item takes it off again.
            mouseClick(inspector, 100, 100, Qt.RightButton)
            tryCompare(menu, "opened", true)
            compare(menu.itemAt(0).text, "Unprotect")
            mouseClick(menu.itemAt(0), menu.itemAt(0).width / 2, menu.itemAt(0).height / 2)
            tryCompare(menu, "opened", false)
            verify(!world.isListed(top.taxes))
        }

        function test_thePathIsSelectableAndNeverCut() {
            const path = find(inspector, "inspectorPath")
            verify(path.selectByMouse && path.readOnly)
            verify(path.lineCount > 1)
            const line = "~/Documents/a-very-long-folder-name-that-does-not-fit/and-another-one/Taxes"
            compare(path.text, line)
            path.selectAll()
            compare(path.selectedText, line)
            path.deselect()
            compare(find(inspector, "inspectorFacts").children.length >= 3, true)
        }
    }
}

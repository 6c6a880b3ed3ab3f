// The map inspector on a fake model: the header's pills follow the model
// (the protected pill comes and goes with the list), the buttons and the
// clear button call their actions, the protect menu runs its item, and the
// path line is selectable and wraps a long path without cutting it.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.StorageMap

Item {
    id: top
    width: 640
    height: 700

    QtObject {
        id: fake
        property bool hasNode: true
        property bool isPinned: true
        property string eyebrow: ""
        property bool isProtected: false
        property string protectedHelp: "On your protected list: ~/Projects"
        property color color: Theme.colors.catDocs
        property string name: "Taxes"
        property string sizeText: "250.0 MB"
        property string pathLine: "~/Documents/a-very-long-folder-name-that-does-not-fit/and-another-one/Taxes"
        property var rows: [{ label: "Category", value: "Documents" }, { label: "Share of Documents", value: "25.0%" },
                            { label: "Files", value: "1,234" }]
        property string revealTitle: "Reveal in the file manager"
        property bool revealEnabled: true
        property bool showsExplain: true
        property bool showsReview: true
        property string reviewSizeText: "1.50 MB"
        property bool showsOpen: true
        property var protectItem: ({ title: "Protect", symbol: "lock", enabled: true })
        property string path: "/home/u/Documents/Taxes"
        property double allocSize: 250000000
        property bool explainDrills: true
        property var calls: []
        function requestReveal() { calls.push("reveal") }
        function requestReview() { calls.push("review") }
        function requestOpen() { calls.push("open") }
        function requestClear() { calls.push("clear") }
        function runProtectItem() { calls.push("protect") }
        function requestDrill(folder) { calls.push("drill " + folder) }
    }

    MapInspector {
        id: inspector
        width: 250
        model: fake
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
            const item = find(inspector, name)
            verify(item !== null && item.visible, name)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function init() {
            fake.calls = []
            fake.isPinned = true
            fake.isProtected = false
            fake.showsReview = true
            fake.showsOpen = true
            fake.showsExplain = true
            fake.explainDrills = true
        }

        function test_theHeaderFollowsTheModel() {
            verify(find(inspector, "selectedPill").visible)
            verify(!find(inspector, "inspectorEyebrow").visible)
            verify(find(inspector, "clearSelection").visible)
            verify(!find(inspector, "protectedPill").visible)
            fake.isProtected = true
            verify(find(inspector, "protectedPill").visible)
            fake.isProtected = false
            verify(!find(inspector, "protectedPill").visible)
            fake.isPinned = false
            fake.eyebrow = "This folder"
            verify(!find(inspector, "selectedPill").visible)
            verify(!find(inspector, "clearSelection").visible)
            compare(find(inspector, "inspectorEyebrow").text, "THIS FOLDER")
        }

        function test_theButtonsCallTheirActions() {
            clickCentre("revealButton")
            clickCentre("reviewButton")
            clickCentre("openButton")
            clickCentre("clearSelection")
            compare(fake.calls, ["reveal", "review", "open", "clear"])
            compare(find(inspector, "revealButton").text, "Reveal in the file manager")
            fake.showsReview = false
            fake.showsOpen = false
            verify(!find(inspector, "reviewButton").visible)
            verify(!find(inspector, "openButton").visible)
        }

        function test_theExplainButtonOpensThePanelAndDrills() {
            const explain = inspector.explain
            verify(explain.visible)
            compare(explain.style, "label")
            compare(explain.path, "/home/u/Documents/Taxes")
            compare(explain.allocSize, 250000000)
            clickCentre("explainButton")
            tryCompare(explain, "presented", true)
            compare(explain.popover.panel.path, "/home/u/Documents/Taxes")
            // The panel takes its own width inside the popover.
            compare(explain.popover.panel.width, 420)
            // The panel's request to open a folder closes the popover, then reaches the model.
            explain.popover.panel.drillRequested("/home/u/Documents/Taxes/2024")
            tryCompare(explain, "presented", false)
            compare(fake.calls, ["drill /home/u/Documents/Taxes/2024"])

            fake.explainDrills = false
            verify(explain.drill === null)
            fake.showsExplain = false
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
            compare(fake.calls, ["protect"])
            tryCompare(menu, "opened", false)
        }

        function test_thePathIsSelectableAndNeverCut() {
            const path = find(inspector, "inspectorPath")
            verify(path.selectByMouse && path.readOnly)
            verify(path.lineCount > 1)
            compare(path.text, fake.pathLine)
            path.selectAll()
            compare(path.selectedText, fake.pathLine)
            path.deselect()
            compare(find(inspector, "inspectorFacts").children.length >= 3, true)
        }
    }
}

// Where the shared tooltip stands: inside the sheet its item stands at the
// edge of, and beside a menu rather than over its entries.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design

Item {
    id: root
    width: 900
    height: 600

    Popup {
        id: sheet
        parent: Overlay.overlay
        x: 200
        y: 100
        width: 480
        height: 200
        padding: 0
        closePolicy: Popup.NoAutoClose
        Item {
            anchors.fill: parent
            Button {
                id: edgeButton
                anchors.right: parent.right
                anchors.rightMargin: 10
                width: 26
                text: "i"
                ToolTip.text: "Explain: what it is, what is inside, whether it is safe to reclaim"
                ToolTip.delay: 0
            }
        }
    }
    // A button that owns a menu keeps its tooltip above it, as any other.
    Button {
        id: menuOwner
        x: 400
        y: 400
        text: "More"
        readonly property alias menu: menu
        ToolTip.text: "More options"
        ToolTip.delay: 0
    }
    Menu {
        id: menu
        MenuItem { id: first; text: "Quick Scan" }
        MenuItem {
            id: second
            text: "Full Rescan"
            ToolTip.text: "Reads your home folder again from scratch"
            ToolTip.delay: 0
        }
    }

    TestCase {
        name: "ToolTipPlacement"
        when: windowShown

        function shownTip(item) {
            item.ToolTip.visible = true
            const tip = item.ToolTip.toolTip
            tryVerify(function() { return tip.opened && tip.parent === item })
            return tip
        }
        function sceneRect(item, width, height) { return item.mapToItem(null, 0, 0, width, height) }

        function test_aTooltipAtASheetsEdgeStaysInTheSheet() {
            sheet.open()
            tryVerify(function() { return sheet.opened })
            const tip = shownTip(edgeButton)
            const box = sceneRect(tip.background, tip.background.width, tip.background.height)
            const frame = sceneRect(sheet.contentItem.parent, sheet.width, sheet.height)
            verify(tip.width < sheet.width)
            verify(box.x >= frame.x && box.x + box.width <= frame.x + frame.width,
                   box.x + "+" + box.width + " outside " + frame.x + "+" + frame.width)
            edgeButton.ToolTip.visible = false
            sheet.close()
        }

        function test_aMenuEntrysTooltipStandsBesideTheMenu() {
            for (const at of [Qt.point(20, 20), Qt.point(root.width - 160, 20)]) {
                menu.popup(root, at)
                tryVerify(function() { return menu.opened })
                const tip = shownTip(second)
                const box = sceneRect(tip.background, tip.background.width, tip.background.height)
                const frame = sceneRect(menu.contentItem, menu.contentItem.width, menu.contentItem.height)
                verify(box.x >= frame.x + frame.width || box.x + box.width <= frame.x,
                       box.x + "+" + box.width + " over the menu at " + frame.x + "+" + frame.width)
                verify(box.x >= 0 && box.x + box.width <= root.width)
                second.ToolTip.visible = false
                menu.close()
                tryVerify(function() { return !menu.visible })
            }
            const tip = shownTip(menuOwner)
            const box = sceneRect(tip.background, tip.background.width, tip.background.height)
            verify(box.y + box.height <= menuOwner.mapToItem(null, 0, 0).y, "the tooltip is not above its button")
            menuOwner.ToolTip.visible = false
        }
    }
}

// Explain popovers stay inside the window, 8 points from its edges, from a
// star at the window's right, left and bottom edges, in its corner and at
// the right edge of a sheet: at the right edge they open leftwards, at the
// bottom above the star (never over it), and a popover with an arrow still
// points at its star from the side it opens on.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Features.Explain

Item {
    id: root
    width: 1000
    height: 700

    Component { id: fileStar; ExplainButton { path: "/home/u/.cache/pip"; style: "icon" } }
    Component { id: labelStar; ExplainButton { path: "/home/u/.cache/pip"; style: "label" } }
    Component { id: dockerStar; ExplainButton { path: "docker://images"; style: "compact" } }
    Component { id: folderStar; ExplainFolderButton { path: "/home/u/Movies" } }
    Component { id: periodStar; ExplainPeriodButton { title: "Tue, Mar 5" } }

    // A sheet over the window, as the shell shows its sheets.
    Popup {
        id: sheet
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 760
        height: 560
        modal: true
        closePolicy: Popup.NoAutoClose
        contentItem: Item { id: sheetBody }
    }

    TestCase {
        name: "ExplainPopoverPlacement"
        when: windowShown

        readonly property real margin: 8

        function cleanup() { sheet.close() }

        function star(kind) {
            return kind === "docker" ? dockerStar : kind === "folder" ? folderStar
                 : kind === "period" ? periodStar : kind === "label" ? labelStar : fileStar
        }
        function popoverOf(kind, button) {
            if (kind === "period") return findChild(button, "explainPeriodPopover")
            if (kind !== "docker") return button.popover
            for (let i = 0; i < button.data.length; ++i)
                if (button.data[i].objectName === "dockerPopover") return button.data[i]
            return null
        }
        function open(kind, button) {
            if (kind === "period") button.presented = true
            else if (kind === "folder") button.clicked()
            else button.present()
        }

        function test_popoversStayInsideTheWindow_data() {
            return [
                { tag: "path at the right edge", kind: "file", at: "right" },
                { tag: "path at the left edge", kind: "file", at: "left" },
                { tag: "path at the bottom edge", kind: "file", at: "bottom" },
                { tag: "path in the bottom right corner", kind: "file", at: "corner" },
                { tag: "wide star at the right edge", kind: "label", at: "right" },
                { tag: "path at a sheet's right edge", kind: "file", at: "sheet" },
                { tag: "Docker part at the right edge", kind: "docker", at: "right" },
                { tag: "folder in the bottom right corner", kind: "folder", at: "corner" },
                { tag: "period at the bottom edge", kind: "period", at: "bottom" },
            ]
        }
        function test_popoversStayInsideTheWindow(data) {
            let host = root
            if (data.at === "sheet") {
                sheet.open()
                tryVerify(() => sheet.opened)
                host = sheetBody
            }
            const button = createTemporaryObject(star(data.kind), host)
            verify(button)
            const right = data.at === "right" || data.at === "corner" || data.at === "sheet"
            const bottom = data.at === "bottom" || data.at === "corner"
            button.x = right ? host.width - button.width - 16 : data.at === "left" ? 0 : 300
            button.y = bottom ? host.height - button.height - 2 : 40

            const popover = popoverOf(data.kind, button)
            verify(popover)
            open(data.kind, button)
            tryVerify(() => popover.opened)
            verify(popover.height > 100, "a panel's height: " + popover.height)

            const box = popover.background.mapToItem(null, 0, 0, popover.width, popover.height)
            const from = button.mapToItem(null, 0, 0, button.width, button.height)
            const where = "popover " + JSON.stringify(box) + " from " + JSON.stringify(from)
            verify(box.x >= margin && box.y >= margin, where)
            verify(box.x + box.width <= root.width - margin, where)
            verify(box.y + box.height <= root.height - margin, where)
            // Beside the star, not over it: below where there is room, else above.
            if (bottom) verify(box.y + box.height <= from.y, where)
            else verify(box.y >= from.y + from.height, where)

            const arrow = findChild(popover.background, "popoverArrow")
            if (arrow && arrow.visible) {
                // Its middle: on the popover's edge that faces the star.
                const tip = arrow.mapToItem(null, arrow.width / 2, arrow.height / 2)
                verify(Math.abs(tip.x - (from.x + from.width / 2)) < 1, "arrow at " + tip.x + ", " + where)
                const gap = bottom ? from.y - tip.y : tip.y - (from.y + from.height)
                verify(gap > 0 && gap < 14, "arrow at " + tip.y + ", " + where)
            }
            if (data.kind === "period") button.presented = false
            else popover.close()
            tryVerify(() => !popover.visible)
        }
    }
}

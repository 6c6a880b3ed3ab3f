// The design system's controls with animations off and a frozen clock:
// hover, press and disabled looks of the buttons, row hover, pill metrics
// and the info popover.
import QtQuick
import QtTest
import Velmora

Item {
    id: root
    width: 600
    height: 400

    Column {
        x: 20; y: 20
        spacing: 10
        PrimaryButton { id: primary; text: "Reclaim" }
        PrimaryButton { id: primaryOff; text: "Reclaim"; enabled: false }
        SecondaryButton { id: secondary; text: "Cancel" }
        SecondaryButton { id: secondaryOff; text: "Cancel"; enabled: false }
        RowButton {
            id: row
            width: 300; height: 30
            Text { id: rowText; text: "A row"; color: row.rowHovered ? "white" : "grey" }
        }
        Pill { id: pill; text: "auto"; tone: "ok" }
        InfoButton { id: info; help: "What this means"; title: "Title"; paragraphs: ["First.", "", "Second one."] }
    }

    function find(item, name) {
        for (var i = 0; i < item.children.length; ++i) {
            var c = item.children[i]
            if (c.objectName === name) return c
            var found = find(c, name)
            if (found) return found
        }
        return null
    }

    TestCase {
        name: "DesignSystem"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
            mouseMove(root, 590, 390)
        }

        function test_hoverAndPress() {
            mouseMove(primary, primary.width / 2, primary.height / 2)
            tryCompare(primary, "hovering", true)
            compare(primary.hoverLevel, 1)
            compare(find(primary, "plate").brightness.toFixed(2), "0.06")
            compare(find(primary, "shadow").color.a.toFixed(2), "0.55")
            compare(find(primary, "shadow").blur, 10)
            compare(find(primary, "highlight").colors[0].a.toFixed(2), "0.32")
            mousePress(primary, primary.width / 2, primary.height / 2)
            compare(primary.transform[0].y, 1)
            mouseRelease(primary, primary.width / 2, primary.height / 2)
            compare(primary.transform[0].y, 0)
            mouseMove(root, 590, 390)
            tryCompare(primary, "hovering", false)
        }

        function test_disabledLooks() {
            compare(primaryOff.opacity, 0.55)
            compare(secondaryOff.opacity, 0.5)
            mousePress(primaryOff, 5, 5)
            compare(primaryOff.transform[0].y, 0)
            mouseRelease(primaryOff, 5, 5)
            compare(find(primaryOff, "plate").brightness, 0)
            compare(find(primaryOff, "shadow").color.a, 0)
            // Under the pointer a disabled button keeps no lift and no shadow,
            // but its top highlight still rises.
            mouseMove(primaryOff, 5, 5)
            tryCompare(primaryOff, "hovering", true)
            compare(find(primaryOff, "plate").brightness, 0)
            compare(find(primaryOff, "shadow").color.a, 0)
            compare(find(primaryOff, "highlight").colors[0].a.toFixed(2), "0.32")
            compare(find(primary, "shadow").color.a.toFixed(2), "0.40")
            compare(find(primary, "shadow").blur, 8)
        }

        function test_hoverAnimationFollowsReduceMotion() {
            // The Behavior animates only with motion allowed.
            Motion.reduceMotion = false
            mouseMove(secondary, 5, 5)
            tryCompare(secondary, "hovering", true)
            verify(secondary.hoverLevel < 1)
            tryCompare(secondary, "hoverLevel", 1, 1000)
            Motion.reduceMotion = true
            mouseMove(root, 590, 390)
            compare(secondary.hoverLevel, 0)
        }

        function test_rowHoveredInsideAndOutside() {
            mouseMove(row, 150, 15)
            tryCompare(row, "rowHovered", true)
            compare(rowText.color, Qt.color("white"))
            mouseMove(root, 590, 390)
            tryCompare(row, "rowHovered", false)
            compare(rowText.color, Qt.color("grey"))
        }

        function test_pillMetrics() {
            compare(pill.height, 17)
            compare(pill.width, find(pill, "pillContent").implicitWidth + 14)
        }

        function test_infoPopover() {
            mouseClick(info)
            tryCompare(info.popover, "opened", true)
            compare(info.popover.width, 300)
            compare(info.popover.availableWidth, 272)
            compare(info.popover.shownParagraphs, ["First.", "Second one."])
            mouseClick(info)
            tryCompare(info.popover, "visible", false)
        }
    }
}

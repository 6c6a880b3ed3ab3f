// The What's New card's progress bar and quiet buttons: the fill of each
// segment for the current page and its progress (clamped), a current page
// past either end, no segments, equal widths, clicks with their index (the
// current one too), tooltips and accessibility; a quiet button's colour
// under the pointer over its padded label only, and its dimming while pressed.
import QtQuick
import QtQuick.Controls
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: root
    width: 600
    height: 200

    Component { id: barComponent; WhatsNewSegments { width: 520 } }
    Component {
        id: quietComponent
        QuietTextButton { x: 40; y: 40; text: "Skip"; color: "#102030"; hover: "#c0d0e0" }
    }

    TestCase {
        name: "WhatsNewSegments"
        when: windowShown

        function fillWidth(bar, i) {
            const segment = findChild(bar, "segment" + i)
            const seen = findChild(segment, "seenFill")
            return seen.visible ? seen.width : findChild(segment, "fill").width
        }

        function test_fills_data() {
            return [
                { tag: "middle", count: 3, current: 1, progress: 0.5, fills: [1, 0.5, 0] },
                { tag: "progress below 0", count: 3, current: 0, progress: -0.4, fills: [0, 0, 0] },
                { tag: "progress above 1", count: 3, current: 2, progress: 1.6, fills: [1, 1, 1] },
                { tag: "current past the end", count: 3, current: 7, progress: 0.2, fills: [1, 1, 1] },
                { tag: "negative current", count: 3, current: -1, progress: 0.7, fills: [0, 0, 0] },
                { tag: "one segment", count: 1, current: 0, progress: 0.25, fills: [0.25] },
            ]
        }
        function test_fills(data) {
            const bar = createTemporaryObject(barComponent, root,
                                              { count: data.count, current: data.current, progress: data.progress })
            const width = (520 - 5 * (data.count - 1)) / data.count
            for (let i = 0; i < data.count; ++i) {
                const segment = findChild(bar, "segment" + i)
                compare(segment.width, width)
                compare(segment.height, 14)
                compare(findChild(segment, "track").height, 3)
                fuzzyCompare(fillWidth(bar, i), width * data.fills[i], 0.001, data.tag + " " + i)
            }
            verify(findChild(bar, "segment" + data.count) === null)
        }

        function test_pagesAlreadySeenAreGrey() {
            const bar = createTemporaryObject(barComponent, root, { count: 3, current: 9, progress: 0 })
            for (let i = 0; i < 3; ++i) {
                const seen = findChild(findChild(bar, "segment" + i), "seenFill")
                verify(seen.visible)
                fuzzyCompare(seen.color.a, 0.75, 0.01)
                fuzzyCompare(seen.color.r, Theme.colors.fg2.r, 0.01)
                verify(!findChild(findChild(bar, "segment" + i), "fill").visible)
            }
            // The current one is the accent gradient.
            bar.current = 1
            verify(findChild(findChild(bar, "segment1"), "fill").visible)
            verify(!findChild(findChild(bar, "segment1"), "seenFill").visible)
        }

        function test_noSegments() {
            const bar = createTemporaryObject(barComponent, root, { count: 0 })
            verify(findChild(bar, "segment0") === null)
        }

        function test_clicksTooltipsAndAccessibility() {
            const picked = []
            const bar = createTemporaryObject(barComponent, root, { count: 5, current: 1, progress: 0.3 })
            bar.select.connect(function (i) { picked.push(i) })
            mouseClick(findChild(bar, "segment3"))
            mouseClick(findChild(bar, "segment1"))
            mouseClick(findChild(bar, "segment0"))
            compare(picked, [3, 1, 0])
            const second = findChild(bar, "segment1")
            compare(second.ToolTip.text, "Highlight 2")
            compare(second.Accessible.name, "Highlight 2 of 5")
            verify(second.Accessible.selected)
            verify(!findChild(bar, "segment2").Accessible.selected)
            compare(findChild(bar, "segment4").Accessible.name, "Highlight 5 of 5")
        }

        function test_aQuietButtonBrightensOverItsPaddedLabelAndDimsPressed() {
            const button = createTemporaryObject(quietComponent, root)
            const label = findChild(button, "label")
            compare(button.height, label.implicitHeight + 12)
            compare(label.color, button.color)
            mouseMove(root, 1, 1)
            // Inside the padding above the text.
            mouseMove(button, button.width / 2, 2)
            tryCompare(button, "hovering", true)
            compare(label.color, button.hover)
            mouseMove(button, button.width / 2, button.height + 3)
            tryCompare(button, "hovering", false)
            compare(label.color, button.color)
            let clicks = 0
            button.clicked.connect(function () { ++clicks })
            mousePress(button, 3, button.height / 2)
            compare(button.opacity, 0.7)
            mouseRelease(button, 3, button.height / 2)
            compare(button.opacity, 1)
            compare(clicks, 1)
        }
    }
}

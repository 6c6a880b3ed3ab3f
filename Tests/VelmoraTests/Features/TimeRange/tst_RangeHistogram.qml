// The range histogram over a scripted page: drags at scale points create,
// resize and move whole buckets; a bar click selects its day; Alt and Shift
// arrows reach the focused chart, not a window Shortcut on the same keys;
// hovering repaints no bars.
import QtQuick
import QtTest
import Velmora.Features.TimeRange
import VelmoraFakes

Item {
    id: root
    width: 760
    height: 260

    property int shortcutRuns: 0
    Shortcut { sequences: ["Alt+Right", "Shift+Right", "Right"]; onActivated: root.shortcutRuns += 1 }

    Component { id: worldComponent; HistogramWorld {} }
    Component { id: modelComponent; RangeHistogramModel {} }
    Component { id: chartComponent; RangeHistogram { width: 700; height: 210 } }

    TestCase {
        name: "RangeHistogram"
        when: windowShown

        function chart(scene) {
            const world = createTemporaryObject(worldComponent, root)
            const model = createTemporaryObject(modelComponent, root)
            const view = createTemporaryObject(chartComponent, root, { "model": model })
            waitForRendering(view)
            world.fill(model, scene)
            waitForRendering(view)
            return { world: world, model: model, view: view }
        }

        function lowY(c) { return c.model.plotRect.y + c.model.plotRect.height - 10 }

        function test_dragsMakeWholeBuckets() {
            const c = chart("day")
            compare(c.world.range(), "3/10-3/16")
            mousePress(c.view, c.world.xOfDay(20), lowY(c))
            mouseMove(c.view, c.world.xOfDay(18), lowY(c))
            mouseMove(c.view, c.world.xOfDay(24), lowY(c))
            mouseRelease(c.view, c.world.xOfDay(24), lowY(c))
            compare(c.world.log[c.world.log.length - 1], "commit 3/20-3/24")

            // Move the band by two days from its middle.
            mousePress(c.view, c.world.xOfDay(22), lowY(c))
            mouseMove(c.view, c.world.xOfDay(23), lowY(c))
            mouseMove(c.view, c.world.xOfDay(24), lowY(c))
            mouseRelease(c.view, c.world.xOfDay(24), lowY(c))
            compare(c.world.range(), "3/22-3/26")

            // A click on a bar outside the band selects its day.
            mouseClick(c.view, c.world.xOfDay(5), lowY(c))
            compare(c.world.range(), "3/5-3/5")
        }

        function test_keysReachTheFocusedChart() {
            const c = chart("day")
            mouseClick(c.view, c.world.xOfDay(12), lowY(c))
            verify(c.view.activeFocus)
            compare(c.world.range(), "3/12-3/12")
            root.shortcutRuns = 0
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            compare(c.world.range(), "3/12-3/13")
            keyClick(Qt.Key_Right, Qt.AltModifier)
            compare(c.world.range(), "3/13-3/13")
            keyClick(Qt.Key_Right)
            compare(c.world.range(), "3/14-3/14")
            compare(root.shortcutRuns, 0)
            verify(c.model.helpText.indexOf("Shift end edge") > 0)
        }

        function test_tooltipsFollowHoverNotDrags() {
            const c = chart("day")
            const barTip = findChild(c.view, "barTooltip")
            const eventTip = findChild(c.view, "eventTooltip")
            const startLabel = findChild(c.view, "startLabel")
            compare(barTip.visible, false)
            mouseMove(c.view, c.world.xOfDay(12), lowY(c))
            tryCompare(barTip, "visible", true)
            verify(findChild(barTip, "barTitle").text.endsWith(" · inside range"))
            compare(c.model.barTooltip.categories.length, 3)
            mouseMove(c.view, c.world.xOfDay(25), lowY(c))
            tryVerify(() => !findChild(barTip, "barTitle").text.includes("inside range"))
            compare(c.model.barTooltip.categories.length, 0)

            const marker = c.model.markerItems[0]
            mouseMove(c.view, marker.x, marker.y)
            tryCompare(eventTip, "visible", true)
            compare(barTip.visible, false)
            verify(findChild(eventTip, "eventGrew").text.startsWith("Grew "))

            // A drag hides both and shows the handles' labels until release.
            mouseMove(c.view, c.world.xOfDay(20), lowY(c))
            tryCompare(barTip, "visible", true)
            mousePress(c.view, c.world.xOfDay(20), lowY(c))
            mouseMove(c.view, c.world.xOfDay(21), lowY(c))
            mouseMove(c.view, c.world.xOfDay(22), lowY(c))
            compare(barTip.visible, false)
            compare(eventTip.visible, false)
            verify(startLabel.visible)
            verify(findChild(c.view, "endLabel").visible)
            mouseRelease(c.view, c.world.xOfDay(22), lowY(c))
            compare(startLabel.visible, false)
            compare(barTip.visible, false)
            mouseMove(c.view, c.world.xOfDay(24), lowY(c))
            tryCompare(barTip, "visible", true)
        }

        function test_hoverRepaintsNoBars() {
            const c = chart("day")
            const bars = findChild(c.view, "histogramBars")
            waitForRendering(c.view)
            const painted = bars.paintCount
            mouseMove(c.view, c.world.xOfDay(3), lowY(c) - 5)
            mouseMove(c.view, c.world.xOfDay(4), lowY(c))
            tryCompare(c.model, "hoveredBar", 3)
            mouseMove(c.view, c.world.xOfDay(27), lowY(c))
            tryCompare(c.model, "hoveredBar", 26)
            waitForRendering(c.view)
            compare(bars.paintCount, painted)
        }
    }
}

// The storage trend card on a real application state: the range control
// switches the shown points and the empty state, and hovering moves the rule,
// dots and tooltip without painting the plot again.
import QtQuick
import QtTest
import Velmora.Features.Overview
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 600

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: trendComponent; TrendWorld {} }
    Component { id: cardComponent; StorageTrendCard { width: 600 } }

    TestCase {
        name: "StorageTrendCard"
        when: windowShown

        function card(scene) {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(trendComponent, root, { "world": toolbar })
            const view = createTemporaryObject(cardComponent, root, { "appState": toolbar.state })
            world.pin(view.trend)
            world.fill(scene)
            waitForRendering(view)
            return view
        }

        function segment(view, label) {
            const control = findChild(view, "trendRange")
            for (let i = 0; i < control.children[0].children.length; ++i) {
                const item = control.children[0].children[i]
                if (item.objectName === "segment" && item.Accessible.name === label) return item
            }
            return null
        }

        function test_theRangeSwitchesTheShownPoints() {
            const view = card("both")
            compare(view.trend.range, "all")
            compare(view.trend.shownCount, 6)
            verify(findChild(view, "trendChart").visible)
            compare(findChild(findChild(view, "trendStat_growth"), "label").text.indexOf("Growth since "), 0)
            mouseClick(segment(view, "30D"))
            compare(view.trend.range, "days30")
            compare(view.trend.shownCount, 3)
            mouseClick(segment(view, "90D"))
            compare(view.trend.shownCount, 6)
            mouseClick(segment(view, "All"))
            compare(view.trend.shownCount, 6)
        }

        function test_theEmptyStates() {
            const none = card("none")
            verify(!findChild(none, "trendChart").visible)
            compare(findChild(none, "emptyTitle").text, "Appears after your next scan")
            verify(!findChild(none, "emptyDetail").visible)

            const recent = card("recent")
            verify(findChild(recent, "trendChart").visible)
            mouseClick(segment(recent, "30D"))
            verify(!findChild(recent, "trendChart").visible)
            compare(findChild(recent, "emptyTitle").text, "Not enough points in this range")
            compare(findChild(recent, "emptyDetail").text, "Pick a wider range.")
        }

        function test_hoverMovesTheMarksWithoutARepaint() {
            const view = card("both")
            const plot = findChild(view, "trendPlot")
            const rule = findChild(view, "trendRule")
            const tooltip = findChild(view, "trendTooltip")
            const dot = findChild(view, "reclaimedDot")
            waitForRendering(view)
            verify(plot.paintCount > 0)
            const painted = plot.paintCount
            verify(!rule.visible)
            verify(!tooltip.visible)
            verify(dot.visible)
            const rect = view.trend.plotRect
            compare(dot.x + dot.width / 2, rect.x + rect.width)

            mouseMove(plot, rect.x + 4, rect.y + 30)
            mouseMove(plot, rect.x + 2, rect.y + 40)
            tryVerify(() => rule.visible)
            verify(tooltip.visible)
            compare(rule.x, Math.round(rect.x))
            compare(findChild(view, "tooltipTitle").text.indexOf("scan · "), 0)
            compare(tooltip.x + tooltip.width / 2, rect.x + 80)
            const firstX = rule.x
            mouseMove(plot, rect.x + rect.width * 0.75, rect.y + 40)
            tryVerify(() => rule.x > firstX)
            compare(dot.x + dot.width / 2, view.trend.reclaimedDot.x)
            mouseMove(plot, 0, rect.y + 40)
            tryVerify(() => !rule.visible)
            verify(!tooltip.visible)
            waitForRendering(view)
            compare(plot.paintCount, painted)
        }
    }
}

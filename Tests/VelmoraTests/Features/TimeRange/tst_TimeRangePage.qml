// The Time Range page over its world: a page made afresh (leaving the
// section and coming back) starts again at 30 days, and its extent comes
// from the store's memo without a new read.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: worldComponent; TimeRangePageWorld {} }
    Component { id: pageComponent; TimeRangeView { width: 1100; height: 900 } }

    TestCase {
        name: "TimeRangePage"
        when: windowShown

        function test_aFreshPageFromTheCaches() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("full")
            const first = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(first, "body", 3, 10000)
            compare(first.pageModel.preset, "30D")
            // The scan has no Date Added: 16 points below the controls card.
            const controls = findChild(first, "controlsCard")
            compare(controls.height, controls.children[0].height + 16)
            const chart = findChild(first, "rangeHistogram")
            tryVerify(() => chart.model.plotRect.width > 0)
            // A click on a bar outside the band makes the range custom.
            mouseClick(chart, chart.model.plotRect.x + 20, chart.model.plotRect.y + chart.model.plotRect.height - 4)
            tryCompare(first.pageModel, "preset", "Custom")
            const reads = world.extentReads
            verify(reads > 0)
            first.destroy()

            const again = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(again, "body", 3, 10000)
            compare(again.pageModel.preset, "30D")
            compare(world.extentReads, reads)
        }
    }
}

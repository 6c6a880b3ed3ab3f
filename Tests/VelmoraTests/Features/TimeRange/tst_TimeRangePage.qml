// The Time Range page over its world: a page made afresh (leaving the
// section and coming back) starts again at 30 days and its extent comes from
// the store's memo without a new read; after a reclaim the page stays, reads
// again and keeps its range and field; the controls card for a scan without Date Added (the field
// refused, the hint and its space, no scope button); the day list and the
// placeholder cards of the full page; the preset chip following the range;
// the growth marker at every bucket size;
// a drag of the band that rebuilds the page's lists at every step.
import QtQuick
import QtTest
import Velmora.Features.TimeRange
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 900

    Component { id: worldComponent; TimeRangePageWorld {} }
    Component { id: pageComponent; TimeRangeView { width: 1100; height: 900 } }
    Component { id: shellComponent; ShellWorld {} }
    Component {
        id: contentComponent
        MainContentView { width: 1300; height: 900; reduceMotion: true }
    }

    TestCase {
        name: "TimeRangePage"
        when: windowShown

        function test_aFreshPageFromTheCaches() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("full")
            const first = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(first, "body", 3, 10000)
            compare(first.pageModel.preset, "30D")
            // The page keeps the ledger its growth strips read fresh.
            verify(first.ledgerRefresh.refreshes > 0)
            // The scan has no Date Added: 16 points below the controls card.
            const controls = findChild(first, "controlsCard")
            compare(controls.height, controls.children[0].height + 16)
            const chart = findChild(first, "rangeHistogram")
            // The bars drawn (the pool also works out the strips' headlines).
            tryVerify(() => chart.model.plotRect.width > 0 && first.pageModel.hasBars
                      && !first.pageModel.histogramLoading, 10000)
            // A preset pressed, then a range no preset gives: the chip follows to Custom.
            const presets = findChild(first, "presetControl")
            let year = null
            for (let i = 0; i < presets.children[0].children.length; ++i) {
                const segment = presets.children[0].children[i]
                if (segment.modelData && segment.modelData.value === "1Y") year = segment
            }
            // The cards above the chart come as their data does: until they
            // are placed, the chart lies under the chip and takes its click.
            tryVerify(() => chart.mapToItem(root, 0, 0).y >= year.mapToItem(root, 0, year.height).y, 10000,
                      "the chart lies below the preset chips")
            mouseClick(year)
            tryCompare(first.pageModel, "preset", "1Y")
            compare(presets.selection, "1Y")
            tryVerify(() => chart.model.plotRect.width > 0 && !first.pageModel.histogramLoading, 10000)
            // A click on a bar makes the range custom.
            mouseClick(chart, chart.model.plotRect.x + 20, chart.model.plotRect.y + chart.model.plotRect.height - 4)
            tryCompare(first.pageModel, "preset", "Custom")
            compare(presets.selection, "Custom")
            const reads = world.extentReads
            verify(reads > 0)
            first.destroy()

            const again = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(again, "body", 3, 10000)
            compare(again.pageModel.preset, "30D")
            compare(world.extentReads, reads)
        }

        // A reclaim renews the store and the index revision: the page stays,
        // reads its extent again and keeps the range and the field chosen.
        function test_aReclaimKeepsThePageAndItsChoices() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("added")
            world.state.selectTab(3)
            const shell = createTemporaryObject(shellComponent, root, { "appState": world.state })
            const view = createTemporaryObject(contentComponent, root, { "appState": world.state,
                                                                          "shell": shell.shell })
            tryVerify(() => view.pages.currentItem !== null && view.pages.currentItem.body === 3, 10000)
            const page = view.pages.currentItem
            tryCompare(findChild(page, "fieldControl"), "selection", "added")
            page.pageModel.choosePreset("90D")
            page.pageModel.chooseField("modified")
            tryCompare(findChild(page, "fieldControl"), "selection", "modified")
            tryCompare(page, "body", 3, 10000)
            const reads = world.extentReads
            const revision = view.indexRevision
            world.bumpRevision()
            compare(view.indexRevision, revision + 1)
            compare(view.pages.currentItem, page)
            tryVerify(() => world.extentReads > reads, 10000)
            tryCompare(page, "body", 3, 10000)
            compare(page.pageModel.preset, "90D")
            compare(findChild(page, "fieldControl").selection, "modified")
            verify(findChild(page, "rangeSummary").text.endsWith("· 90 days"))
        }

        function test_controlsWithoutDateAdded() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("full")
            const page = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(page, "body", 3, 10000)
            const field = findChild(page, "fieldControl")
            compare(field.disabled, ["added"])
            compare(field.selection, "modified")
            verify(findChild(page, "rescanHint").visible)
            // One root: no scope button.
            verify(!findChild(page, "scopeButton").visible)
            verify(findChild(page, "rangeSummary").text.endsWith("· 30 days"))
            // From and To show the range's days and are enabled.
            const from = findChild(findChild(page, "fromField"), "dateInput")
            verify(from.enabled)
            compare(from.text, page.pageModel.fromField.text)
            // The full page's cards: the day list with the range's rows, the
            // why card, and the sides and folders waiting for their results.
            tryVerify(() => findChild(page, "dayListCard").visible)
            tryVerify(() => findChild(findChild(page, "dayListCard"), "dayRow") !== null)
            verify(findChild(page, "whyCard").visible)
            verify(!findChild(page, "granularityControl").disabled.length)
            compare(findChild(page, "granularityControl").selection, "day")
        }
        function test_dateAddedAndTwoRoots() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("added")
            const page = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(page, "body", 3, 10000)
            tryCompare(findChild(page, "fieldControl"), "selection", "added")
            compare(findChild(page, "fieldControl").disabled, [])
            verify(!findChild(page, "rescanHint").visible)
            const controls = findChild(page, "controlsCard")
            compare(controls.height, controls.children[0].height)
            // Two roots: the scope button opens the menu, "Whole scan" checked.
            const scope = findChild(page, "scopeButton")
            verify(scope.visible)
            compare(scope.text, "Whole scan")
            // The range in words stays whole inside the card, under the
            // controls when it does not fit beside them.
            const summary = findChild(page, "rangeSummary")
            waitForRendering(controls)
            verify(!summary.truncated, "the range summary is cut to " + summary.text)
            const card = findChild(controls, "controlsRow").parent
            const box = summary.mapToItem(card, 0, 0, summary.width, summary.height)
            verify(box.x >= 0 && box.x + box.width <= card.width, "the range summary leaves the card")
            verify(box.y + box.height <= card.height, "the range summary leaves the card")
            const row = findChild(controls, "controlsRow")
            const last = row.mapToItem(card, 0, 0, row.width, row.height)
            verify(box.y >= last.y + last.height || box.x >= last.x + last.width, "the range summary overlaps the controls")
            const menu = findChild(page, "scopeMenu")
            mouseClick(scope)
            tryVerify(() => menu.opened)
            compare(menu.count, 3)
            verify(menu.itemAt(0).checked)
            verify(!menu.itemAt(2).checked)
            // The third entry, the second root.
            menu.itemAt(2).triggered()
            tryCompare(scope, "text", "/srv/data")
            menu.close()
            mouseClick(scope)
            tryVerify(() => menu.opened)
            verify(!menu.itemAt(0).checked)
            verify(menu.itemAt(2).checked)
            menu.close()
        }

        // The growth event of the 30 days shown keeps its place at every
        // bucket size: its marker stands inside the range's band and its
        // strip is listed, at day, week and month buckets alike.
        function test_growthMarkersFollowTheBucketSize() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("full")
            const page = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(page, "body", 3, 10000)
            const chart = findChild(page, "rangeHistogram")
            for (const granularity of ["day", "week", "month"]) {
                page.pageModel.chooseGranularity(granularity)
                world.settle()
                tryVerify(() => chart.model.plotRect.width > 0 && page.pageModel.hasBars
                          && !page.pageModel.histogramLoading, 10000, granularity)
                compare(page.pageModel.granularity, granularity)
                compare(page.pageModel.strips.length, 1, granularity + ": the event's strip")
                const markers = chart.model.markerItems
                compare(markers.length, 1, granularity)
                const band = chart.model.band
                verify(band.visible, granularity)
                verify(markers[0].x > band.left && markers[0].x < band.right,
                       granularity + ": the marker at " + markers[0].x + " lies outside the band "
                       + band.left + " to " + band.right)
            }
        }

        // Moving the band in Modified mode rebuilds every list of the page
        // at each step of the drag (the sides, the folders, the day list and
        // the why card's explanation) while the page's columns lay them out.
        function test_draggingTheBandRebuildsThePage() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("full")
            const page = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(page, "body", 3, 10000)
            compare(findChild(page, "fieldControl").selection, "modified")
            const chart = findChild(page, "rangeHistogram")
            tryVerify(() => chart.model.plotRect.width > 0 && page.pageModel.hasBars
                      && !page.pageModel.histogramLoading, 10000)
            world.settle()
            tryVerify(() => page.pageModel.hasResults, 10000)
            const why = findChild(findChild(page, "whyCard"), "explainGrowthView")
            findChild(why, "details").open = true
            const band = chart.model.band
            verify(band.visible)
            const y = chart.model.plotRect.y + chart.model.plotRect.height - 4
            let x = (band.left + band.right) / 2
            mousePress(chart, x, y)
            for (let step = 0; step < 50; ++step) {
                x -= 10
                mouseMove(chart, x, y)
                world.settle()
                world.explain(why.controller)
                wait(0)
            }
            mouseRelease(chart, x, y)
            world.settle()
            tryVerify(() => page.pageModel.hasResults && !page.pageModel.resultsLoading, 10000)
            verify(findChild(page, "folderRow") !== null)
            world.explain(why.controller)
            tryVerify(() => findChild(why, "itemPath") !== null && findChild(why, "itemPath").text !== "")
        }

        function test_failedResultsShowThePageText() {
            const world = createTemporaryObject(worldComponent, root)
            world.scene("failed")
            const page = createTemporaryObject(pageComponent, root, { "appState": world.state })
            tryCompare(page, "body", 3, 10000)
            tryVerify(() => page.pageModel.resultsFailedShown, 10000)
            verify(!findChild(page, "splitShimmer").visible)
            verify(!findChild(page, "insideSide").visible)
            const skeleton = findChild(page, "sideSkeleton")
            verify(skeleton !== null)
            const text = findChild(skeleton, "resultsFailed")
            verify(text.visible)
            compare(text.text, "Could not read the scan. Try again after the next scan.")
        }
    }
}

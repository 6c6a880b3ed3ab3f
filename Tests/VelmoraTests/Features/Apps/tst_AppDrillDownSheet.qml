// The application's sheet over a real application state and index: the
// header's tile, name, bundle id and the three figures ("Vs. binary"), the
// footprint by source as a bar and a legend with whole shares, the streamed
// files with "N largest, by size" and no "Reading" once done, the last row
// without a rule; without a current scan "0 paths" and "No file rows found"
// with its info button; a failed read's text, or the rows it delivered
// with no "Reading" left; "Close" dismisses, and Escape closes the sheet the
// main window shows like "Close"; a refused removal review shows its line in
// the header; under reduce motion the file list moves nothing.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Apps
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: drillComponent; DrillDownWorld {} }
    Component { id: sheetComponent; AppDrillDownSheet { width: 780; height: 600 } }
    Component { id: spyComponent; SignalSpy {} }
    Component { id: removalsComponent; RemovalWorld {} }
    Component { id: shellComponent; ShellWorld {} }
    Component {
        id: contentComponent
        MainContentView { width: 1100; height: 800; reduceMotion: true }
    }

    TestCase {
        name: "AppDrillDownSheet"
        when: windowShown

        function cleanup() { Motion.reduceMotion = false }

        function sheetOf(scene) {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.fill(scene)
            return createTemporaryObject(sheetComponent, root, {
                "appState": toolbar.state,
                "sheet": { kind: "app", id: "app-org.blender.Blender", title: "Blender", bytes: 1620000000,
                           bundleId: "org.blender.Blender" }
            })
        }

        function test_figuresBreakdownAndFiles() {
            const sheet = sheetOf("full")
            compare(findChild(sheet, "sheetTitle").text, "Blender")
            compare(findChild(sheet, "sheetBundleId").text, "org.blender.Blender")
            compare(findChild(sheet, "totalTile").value, "1.62 GB")
            compare(findChild(sheet, "binaryTile").value, "1.20 GB")
            compare(findChild(sheet, "timesTile").label, "Vs. binary")
            compare(findChild(sheet, "timesTile").value, "1.4x")
            const slices = sheet.model.slices
            compare(slices.length, 2)
            compare(slices[0].key, "binary")
            compare(slices[0].shareText, "74%")
            compare(slices[1].shareText, "26%")
            const bar = findChild(sheet, "breakdownBar")
            const widths = sheet.model.segmentWidths(bar.width)
            fuzzyCompare(widths[0], bar.width * 1200 / 1620 - 2, 0.01)
            tryVerify(() => !sheet.model.fetching)
            verify(!findChild(sheet, "appFetch").visible)
            const list = findChild(sheet, "appPaths")
            compare(list.count, 40)
            compare(sheet.model.subtitle, "40 largest, by size")
            verify(!findChild(list.itemAtIndex(39), "pathHairline").visible)
            verify(findChild(list.itemAtIndex(0), "pathHairline").visible)
            verify(!findChild(sheet, "appEmpty").visible)
            const spy = createTemporaryObject(spyComponent, root, { target: sheet, signalName: "dismiss" })
            mouseClick(findChild(sheet, "sheetDone"))
            compare(spy.count, 1)
        }

        // A read that fails says so when it delivered nothing; after ten rows
        // it keeps them, with their count and no "Reading" left on the card.
        function test_aFailedRead_data() {
            return [
                { tag: "at once", rows: 0, subtitle: "0 paths" },
                { tag: "after 10 rows", rows: 10, subtitle: "10 largest, by size" }
            ]
        }
        function test_aFailedRead(data) {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.fill("full")
            const sheet = createTemporaryObject(sheetComponent, root, {
                "appState": toolbar.state, "autoStart": false,
                "sheet": { kind: "app", id: "app-org.blender.Blender", title: "Blender", bytes: 1620000000,
                           bundleId: "org.blender.Blender" }
            })
            world.failAfter(sheet.model, data.rows)
            sheet.model.start()
            tryVerify(() => !sheet.model.fetching)
            verify(!findChild(sheet, "appFetch").visible)
            verify(!findChild(sheet, "appSkeleton").visible)
            compare(sheet.model.subtitle, data.subtitle)
            const list = findChild(sheet, "appPaths")
            const empty = findChild(sheet, "appEmpty")
            if (data.rows === 0) {
                compare(list.count, 0)
                verify(empty.visible)
                compare(findChild(sheet, "appEmptyText").text, "Could not read the scan. Try again after the next scan.")
            } else {
                compare(list.count, data.rows)
                verify(list.visible)
                verify(!empty.visible)
                verify(!findChild(list.itemAtIndex(data.rows - 1), "pathHairline").visible)
            }
        }

        // The bar follows the application's rollup that arrives after the
        // sheet opened (a scan loaded, the rollups read again).
        function test_theBarFollowsARollupThatArrivesLater() {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            const sheet = createTemporaryObject(sheetComponent, root, {
                "appState": toolbar.state, "autoStart": false,
                "sheet": { kind: "app", id: "app-org.blender.Blender", title: "Blender", bytes: 1620000000,
                           bundleId: "org.blender.Blender" }
            })
            const bar = findChild(sheet, "breakdownBar")
            compare(bar.widths.length, 0)
            world.fill("full")
            tryCompare(sheet.model.slices, "length", 2)
            const expected = sheet.model.segmentWidths(bar.width)
            compare(bar.widths.length, 2)
            fuzzyCompare(bar.widths[0], expected[0], 0.01)
            fuzzyCompare(bar.widths[0], bar.width * 1200 / 1620 - 2, 0.01)
        }

        function test_noScanReadsNothing() {
            const sheet = sheetOf("noscan")
            verify(!sheet.model.fetching)
            verify(!findChild(sheet, "appFetch").visible)
            compare(sheet.model.subtitle, "0 paths")
            compare(findChild(sheet, "appEmptyText").text, "No file rows found")
            verify(findChild(sheet, "appEmptyInfo").visible)
            // No rollup of the bundle id in the state: the presenter's name and size, no binary.
            compare(findChild(sheet, "sheetTitle").text, "Blender")
            compare(findChild(sheet, "totalTile").value, "1.62 GB")
            compare(findChild(sheet, "binaryTile").value, "-")
            compare(findChild(sheet, "timesTile").value, "-")
            compare(sheet.model.slices.length, 0)
        }

        function test_aRefusedReviewShowsItsLineInTheHeader() {
            const sheet = sheetOf("full")
            const removals = createTemporaryObject(removalsComponent, root)
            const button = findChild(sheet, "sheetRemoval")
            const line = findChild(sheet, "sheetRefusal")
            removals.attach(button.review)
            removals.attach(line.review)
            verify(!line.visible)
            mouseClick(button)
            tryVerify(() => removals.settled(), 20000)
            tryVerify(() => line.visible)
            verify(line.implicitHeight > 0)
            verify(button.review.refused)
            verify(button.review.line.sentence !== "")
            compare(findChild(line, "refusalSentence").text, button.review.line.sentence)
        }

        function test_reduceMotionMovesNothing() {
            Motion.reduceMotion = true
            const sheet = sheetOf("full")
            const list = findChild(sheet, "appPaths")
            verify(!sheet.animated)
            verify(!list.move.enabled)
            verify(!list.displaced.enabled)
            Motion.reduceMotion = false
            verify(sheet.animated)
            verify(list.move.enabled)
            verify(list.displaced.enabled)
        }

        function test_escapeClosesLikeClose() {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(drillComponent, root, { "world": toolbar })
            world.fill("full")
            const shell = createTemporaryObject(shellComponent, root, { "appState": toolbar.state })
            const view = createTemporaryObject(contentComponent, root, { "appState": toolbar.state,
                                                                          "shell": shell.shell })
            shell.openApp("org.gimp.GIMP", "GIMP", 610000000)
            tryVerify(() => view.sheetPopup.opened)
            compare(findChild(view.sheetPopup.contentItem.item, "sheetTitle").text, "GIMP")
            mouseClick(findChild(view.sheetPopup.contentItem.item, "sheetDone"))
            tryCompare(shell, "closes", 1)
            compare(toolbar.activeSheetId(), "")
            shell.openApp("org.gimp.GIMP", "GIMP", 610000000)
            tryVerify(() => view.sheetPopup.opened)
            keyClick(Qt.Key_Escape)
            tryCompare(shell, "closes", 2)
            compare(toolbar.activeSheetId(), "")
        }
    }
}

// The Overview page's modes on the frozen motion clock over a real
// application state: the first appearance opens no cascade; entering the
// results from the empty overview or from a scan opens it for 2 seconds and
// other changes do not; a second entry inside the window ends with the first;
// an idle workflow with a current scan shows no scan card; the skipped-folders
// note shows only with results; the header's texts. The empty overview's two
// scan choices (size, spacing, hover and press looks, their actions and
// accessible names); the mode cross-fade on the spring and on the ease-in-out
// under reduce motion; the scan card's glide from its scanning place to the
// compact summary (none under reduce motion or for a failure); the storage
// row side by side when wide and stacked when narrow.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 1200

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: pageComponent; OverviewView { anchors.fill: parent } }
    Component { id: signalSpyComponent; SignalSpy {} }
    Component { id: narrowComponent; OverviewView { width: 939; height: 1200 } }

    TestCase {
        name: "OverviewPage"
        when: windowShown

        property var toolbar: null
        property var world: null

        function init() { Motion.freeze(100) }
        function cleanup() {
            Motion.reduceMotion = false
            Motion.resume()
        }

        function page(scene, component) {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            if (scene !== "") world.fill(scene)
            const view = createTemporaryObject(component || pageComponent, root, { "appState": toolbar.state })
            waitForRendering(view)
            return view
        }

        function test_theFirstAppearanceOpensNoCascade() {
            const view = page("banner")
            compare(view.mode, "results")
            verify(!view.cascading)
            verify(!findChild(view, "scanCard").visible)
            compare(findChild(view, "pageHeader").title, "Storage Overview")
            compare(findChild(view, "pageHeader").subtitle, "Computer \u00B7 scan 1a2b3c4d")
        }

        function test_fromEmptyToResultsOpensTheCascadeFor2Seconds() {
            const view = page("")
            compare(view.mode, "empty")
            compare(findChild(view, "pageHeader").subtitle, "No scan yet")
            world.fill("banner")
            compare(view.mode, "results")
            verify(view.cascading)
            Motion.advance(1.99)
            verify(view.cascading)
            Motion.advance(0.01)
            verify(!view.cascading)
        }

        function test_fromAScanToResultsOpensItAndOtherChangesDoNot() {
            const view = page("banner")
            toolbar.setRunning(0.4, 1)
            compare(view.mode, "scanning")
            verify(!view.cascading)
            verify(findChild(view, "focusedScanCard").visible)
            toolbar.setFinished()
            compare(view.mode, "results")
            verify(view.cascading)
            verify(findChild(view, "scanCard").visible)
            // A second entry within the window: the first one still ends on time.
            Motion.advance(1)
            toolbar.setRunning(0.1, 0)
            toolbar.setFinished()
            verify(view.cascading)
            Motion.advance(1)
            verify(!view.cascading)
        }

        function test_theSkippedFoldersNoteOnlyWithResults() {
            const view = page("")
            verify(!findChild(view, "skippedNote").visible)
            world.fill("banner")
            world.skip(["/home/u/.cache/big"])
            verify(findChild(view, "skippedNote").visible)
            toolbar.setRunning(0.2, 0)
            verify(!findChild(view, "skippedNote").visible)
        }
        function test_theEmptyOverviewOffersTwoScanChoices() {
            const view = page("")
            const quick = findChild(view, "quickScanChoice")
            const folder = findChild(view, "folderChoice")
            compare(quick.width, 236)
            compare(folder.width, 236)
            const quickAt = quick.mapToItem(view, 0, 0)
            const folderAt = folder.mapToItem(view, 0, 0)
            compare(folderAt.x - quickAt.x - quick.width, 14)
            compare(folderAt.y, quickAt.y)
            compare(findChild(quick, "choiceShortcut").text, "Ctrl+R")
            compare(findChild(quick, "choiceBadge").text, "Fast")
            verify(!findChild(folder, "choiceShortcut").visible)
            verify(!findChild(folder, "choiceBadge").visible)
            compare(quick.Accessible.name, "Quick Scan, " + view.pageModel.quickScanLine)
            compare(folder.Accessible.name, "Scan a Folder, Any folder you choose")
            compare(findChild(view, "heroMark").Accessible.name, "Velmora, nothing scanned yet")
            compare(findChild(view, "headline").text, "See where every byte lives")
            compare(findChild(view, "aboutScans").title, "Scans")
            compare(findChild(view, "aboutScans").paragraphs, [view.pageModel.scansInfo])
        }

        function test_hoveringAndPressingAChoice() {
            const view = page("")
            const quick = findChild(view, "quickScanChoice")
            compare(quick.lift, 0)
            compare(quick.shadowOpacity, 0.12)
            mouseMove(quick, quick.width / 2, quick.height / 2)
            tryCompare(quick, "hoverLevel", 1, 3000)
            compare(quick.lift, 2)
            compare(quick.borderOpacity, 0.6)
            compare(quick.shadowOpacity, 0.28)
            compare(quick.shadowBlur, 14)
            compare(quick.shadowOffset, 8)
            compare(findChild(quick, "cardFill").color, Theme.colors.elevatedHover)
            mousePress(quick, quick.width / 2, quick.height / 2)
            tryCompare(quick, "scale", 0.98, 1000)
            // Let go away from the card: no click, no scan.
            mouseMove(view, 2, 2)
            mouseRelease(view, 2, 2)
            tryCompare(quick, "scale", 1, 1000)
            tryCompare(quick, "hoverLevel", 0, 3000)
            compare(view.mode, "empty")
        }

        function test_underReduceMotionAHoveredChoiceDoesNotLift() {
            Motion.reduceMotion = true
            const view = page("")
            const quick = findChild(view, "quickScanChoice")
            mouseMove(quick, quick.width / 2, quick.height / 2)
            compare(quick.hoverLevel, 1)
            compare(quick.lift, 0)
            compare(quick.shadowOpacity, 0.28)
            compare(findChild(quick, "cardFill").color, Theme.colors.elevatedHover)
            mouseMove(view, 2, 2)
        }

        function test_theChoicesStartAQuickScanAndAskForAFolder() {
            const view = page("")
            const asked = createTemporaryObject(signalSpyComponent, root, { target: view, signalName: "folderRequested" })
            mouseClick(findChild(view, "folderChoice"))
            compare(asked.count, 1)
            compare(world.workflow(), "idle")
            mouseClick(findChild(view, "quickScanChoice"))
            compare(world.workflow(), "running")
            compare(toolbar.scanKind(), "Quick scan")
            compare(view.mode, "scanning")
            tryVerify(function() { return toolbar.scanEnded() }, 20000)
        }

        function test_modesFadeIntoEachOther() {
            const view = page("")
            const empty = findChild(view, "emptyMode")
            compare(empty.opacity, 1)
            toolbar.setRunning(0.3, 1)
            const scanning = findChild(view, "scanningMode")
            verify(view.changing)
            // Both are drawn while one fades into the other.
            verify(empty.active)
            compare(scanning.opacity, 0)
            compare(empty.opacity, 1)
            Motion.advance(0.2)
            verify(scanning.opacity > 0.3 && scanning.opacity < 1)
            compare(empty.opacity + scanning.opacity, 1)
            Motion.advance(2)
            verify(!view.changing)
            verify(!empty.active)
            compare(scanning.opacity, 1)
        }

        function test_underReduceMotionModesEaseAndTheCardDoesNotGlide() {
            Motion.reduceMotion = true
            const view = page("banner")
            toolbar.setRunning(0.4, 1)
            Motion.advance(0.125)
            fuzzyCompare(findChild(view, "scanningMode").opacity, 0.5, 0.01)
            Motion.advance(0.125)
            verify(!view.changing)
            compare(findChild(view, "scanningMode").opacity, 1)
            toolbar.setFinished()
            const match = findChild(view, "compactMatch")
            verify(!match.active)
            verify(!match.gliding)
            compare(findChild(view, "scanCard").opacity, 1)
        }

        function test_theScanCardGlidesIntoTheCompactSummary() {
            const view = page("banner")
            toolbar.setRunning(0.4, 1)
            Motion.advance(2)
            waitForRendering(view)
            const focused = findChild(view, "focusedScanCard")
            const before = focused.parent.mapToItem(null, focused.x, focused.y, focused.width, focused.height)
            toolbar.setFinished()
            const match = findChild(view, "compactMatch")
            verify(match.active)
            verify(match.gliding)
            compare(match.from, before)
            // The focused card hands over at once, while its mode fades out.
            compare(focused.opacity, 0)
            Motion.advance(0.05)
            waitForRendering(view)
            const compact = findChild(view, "scanCard")
            const shown = compact.mapToItem(null, 0, 0, compact.width, compact.height)
            const place = compact.parent.mapToItem(null, compact.x, compact.y, compact.width, compact.height)
            // Still near the old place's centre, not yet at its own.
            verify(Math.abs(shown.y + shown.height / 2 - (before.y + before.height / 2))
                   < Math.abs(place.y + place.height / 2 - (before.y + before.height / 2)))
            Motion.advance(2)
            verify(!match.gliding)
            const landed = compact.mapToItem(null, 0, 0, compact.width, compact.height)
            compare(landed, compact.parent.mapToItem(null, compact.x, compact.y, compact.width, compact.height))
        }

        function test_aFailureCardDoesNotGlide() {
            const view = page("banner")
            toolbar.setRunning(0.4, 1)
            Motion.advance(2)
            toolbar.setFailed()
            compare(view.mode, "results")
            verify(!findChild(view, "compactMatch").active)
            verify(!findChild(view, "compactMatch").gliding)
        }

        function test_theStorageRowWideAndNarrow() {
            const wide = page("banner")
            const row = findChild(wide, "storageRow")
            const watch = findChild(wide, "diskWatchCard")
            const slot = findChild(wide, "trendCardSlot")
            compare(findChild(watch, "diskWatchHeader").title, "Disk watch")
            verify(watch.fillsHeight)
            compare(watch.width, (row.width - 16) / 2)
            compare(slot.x, watch.width + 16)
            compare(watch.height, row.height)
            const trend = findChild(slot, "storageTrendCard")
            verify(trend !== null)
            compare(trend.width, slot.width)
            compare(slot.height, trend.height)

            const narrow = page("banner", narrowComponent)
            verify(!narrow.wide)
            const narrowWatch = findChild(narrow, "diskWatchCard")
            verify(!narrowWatch.fillsHeight)
            compare(narrowWatch.width, findChild(narrow, "storageRow").width)
            compare(findChild(narrow, "trendCardSlot").y, narrowWatch.height + 16)
        }
    }
}
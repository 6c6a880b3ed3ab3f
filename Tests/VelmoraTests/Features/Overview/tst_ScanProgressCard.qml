// The scan progress card over a real application state: its percentage
// rounded down, nothing while idle,
// the focused card while a scan runs, the disclosures opening, closing and
// keeping their state while the card is redrawn in place, the header with
// only failures, the log following its newest line, the compact summary and
// the failure card, each dismissed back to idle.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 900

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: cardComponent; ScanProgressCard { width: 660; style: "compact" } }
    Component { id: percentComponent; ScanPercentText { size: 44 } }

    TestCase {
        name: "ScanProgressCard"
        when: windowShown

        property var toolbar: null
        property var world: null

        function card() {
            toolbar = createTemporaryObject(toolbarComponent, root)
            world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            const view = createTemporaryObject(cardComponent, root, { "appState": toolbar.state })
            waitForRendering(view)
            return view
        }

        function test_thePercentageIsRoundedDown_data() {
            return [
                { tag: "below 0", fraction: -0.2, text: "0" },
                { tag: "almost done", fraction: 0.999, text: "99" },
                { tag: "done", fraction: 1, text: "100" },
                { tag: "past done", fraction: 1.7, text: "100" },
                { tag: "not a number", fraction: NaN, text: "0" },
                { tag: "a third", fraction: 1 / 3, text: "33" }
            ]
        }
        function test_thePercentageIsRoundedDown(data) {
            const figure = createTemporaryObject(percentComponent, root, { "fraction": data.fraction })
            compare(findChild(figure, "percentNumber").text, data.text)
            compare(figure.Accessible.name, data.text + " percent")
        }

        function test_idleDrawsNothing() {
            const view = card()
            verify(!view.visible)
            compare(view.implicitHeight, 0)
        }

        function test_theDisclosuresKeepTheirStateInPlace() {
            const view = card()
            toolbar.setRunning(0.2, 0)
            world.addLogLines(3, "step")
            compare(view.layout, "focused")
            const log = findChild(view, "logDisclosure")
            verify(log.visible)
            compare(findChild(log, "disclosureCount").text, "3")
            verify(!findChild(view, "scanLog").visible)
            mouseClick(log)
            verify(findChild(view, "scanLog").visible)
            compare(log.Accessible.name, "Hide details")
            // The card is redrawn in place as the scan moves on.
            toolbar.setRunning(0.6, 1)
            verify(findChild(view, "scanLog").visible)
            mouseClick(log)
            verify(!findChild(view, "scanLog").visible)
            compare(log.Accessible.name, "Show details")
        }

        function test_onlyFailuresShowOnlyTheirLabel() {
            const view = card()
            toolbar.setRunning(0.3, 0)
            world.addFailure("")
            verify(!findChild(view, "logDisclosure").visible)
            const failures = findChild(view, "failuresDisclosure")
            verify(failures.visible)
            // The rows were read; the index could not save them.
            compare(findChild(failures, "disclosureTitle").text, "1,000 rows not saved")
            verify(!findChild(failures, "disclosureCount").visible)
            mouseClick(failures)
            const list = findChild(view, "scanFailures")
            verify(list.visible)
            tryVerify(function() { return findChild(list, "failureWhere") !== null })
            compare(findChild(list, "failureWhere").text, "Index write")
            compare(findChild(list, "failureWhere").help, "")
        }

        function test_theLogFollowsItsNewestLine() {
            const view = card()
            toolbar.setRunning(0.3, 0)
            world.addLogLines(60, "step")
            mouseClick(findChild(view, "logDisclosure"))
            const list = findChild(view, "logList")
            tryVerify(function() { return list.atYEnd })
            // Reading earlier lines, then a new one arrives: the list jumps to it.
            list.contentY = 0
            verify(!list.atYEnd)
            world.addLogLines(1, "problem")
            tryVerify(function() { return list.atYEnd })
        }

        function test_theSummaryAndTheFailureAreDismissed() {
            const view = card()
            toolbar.setRunning(0.9, 4)
            toolbar.setFinished()
            compare(view.layout, "compact")
            compare(findChild(view, "summaryTitle").text, "Scan complete")
            verify(!findChild(view, "bytesPill").visible)
            verify(!findChild(view, "durationText").visible)
            mouseClick(findChild(view, "dismissSummary"))
            verify(!toolbar.state.isScanning)
            compare(view.layout, "none")

            toolbar.setFailed()
            compare(view.layout, "failure")
            compare(findChild(view, "failureMessage").text, "Scan stopped.")
            mouseClick(findChild(view, "dismissFailure"))
            compare(view.layout, "none")
        }
    }
}

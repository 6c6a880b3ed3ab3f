// The reclaim sheet by objectName over a real application state: Cancel and
// the run button before the run; "Continue in background" with the run
// button disabled and its loader while it runs, and no dismissal then; the
// result with Undo and Done and no Retry; Return closing only the result;
// three real files moved to the Trash and put back; a plan of only
// already-gone paths that runs once, and not again when reopened.
import QtQuick
import QtTest
import Velmora
import VelmoraFakes

Item {
    id: root
    width: 700
    height: 800

    ToolbarWorld { id: toolbar }
    Component { id: sheetsComponent; SheetWorld { world: toolbar } }
    Component {
        id: sheetComponent
        ReclaimSheet { appState: toolbar.state }
    }

    TestCase {
        name: "ReclaimSheet"
        when: windowShown

        // Each test's own sessions, gate and run count.
        property var sheets: null
        function init() { sheets = createTemporaryObject(sheetsComponent, root) }

        function open(session) {
            const sheet = createTemporaryObject(sheetComponent, root)
            sheets.gateRuns(sheet.model)
            sheet.session = session
            sheet.model.appeared()
            return sheet
        }

        function test_runThreeFilesAndPutThemBack() {
            const sheet = open(sheets.session("three-files"))
            const dismissed = createTemporaryObject(spyComponent, root, { target: sheet, signalName: "dismiss" })
            verify(findChild(sheet, "cancelButton").visible)
            const run = findChild(sheet, "runButton")
            compare(run.text, "Move 30.00 KB to Trash")
            compare(findChild(sheet, "modeTile").value, "Trash")
            verify(run.enabled)
            mouseClick(run)
            // Running: only "Continue in background" closes it.
            tryVerify(function() { return sheets.runs() === 1 }, 20000)
            verify(findChild(sheet, "backgroundButton").visible)
            verify(!run.enabled)
            verify(findChild(run, "buttonLoader").visible)
            verify(!sheet.dismissible)
            sheet.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(dismissed.count, 0)

            sheets.openGate()
            tryVerify(function() { return sheet.model.hasOutcome && sheet.model.busy === "" }, 20000)
            compare(findChild(sheet, "headline").text, "Moved 30.00 KB to the Trash")
            verify(findChild(sheet, "undoButton").visible)
            verify(findChild(sheet, "doneButton").visible)
            verify(!findChild(sheet, "retryButton").visible)
            verify(sheet.dismissible)
            verify(!sheets.fileInPlace(0) && !sheets.fileInPlace(2))

            mouseClick(findChild(sheet, "undoButton"))
            tryVerify(function() { return sheets.fileInPlace(0) && sheets.fileInPlace(1) && sheets.fileInPlace(2) },
                      20000)
            tryVerify(function() { return sheet.model.busy === "" && !sheet.session.updatingTotals }, 20000)
            sheet.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(dismissed.count, 1)
            keyClick(Qt.Key_Enter)
            compare(dismissed.count, 2)
        }

        function test_aGoneOnlyPlanRunsOnceWhenOpened() {
            sheets.openGate()
            const session = sheets.session("gone-only")
            const first = open(session)
            verify(!findChild(first, "runButton").enabled)
            tryVerify(function() { return first.model.hasOutcome && first.model.busy === "" }, 20000)
            compare(sheets.runs(), 1)
            compare(findChild(first, "headline").text, "Already gone")
            // Reopened with the same session: no second run.
            const again = open(session)
            verify(again.model.hasOutcome)
            compare(sheets.runs(), 1)
        }

        Component { id: spyComponent; SignalSpy {} }
    }
}

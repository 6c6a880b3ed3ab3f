// The reclaim sheet by objectName over a real application state: Cancel and
// the run button before the run; "Continue in background" with the run
// button disabled and its loader while it runs, and no dismissal then; the
// result with Undo and Done and no Retry; Return closing only the result;
// three real files moved to the Trash and put back; a run while another
// reclaim holds the index, which says so, moves nothing and keeps the plan
// to run again; a plan of only
// already-gone paths that runs once, and not again when reopened, and never
// by itself when an agent proposed it; the items left out as never reclaimed
// with their sentences (and no run by itself then); the line that names what
// a mixed plan left out and why; put-back rows with their sizes; an app removal held back
// while its app runs, its popover inside the sheet (and, in the window, above
// its button at the sheet's and the window's bottom edge), and what it leaves
// in place with each reason whole; a
// long list's scroll bar at rest; and, inside the shell's popup, Escape closing it except during
// the first run, and the running cleanup shown again when it is reopened.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Velmora.Features.Reclaim
import Velmora.Shell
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
    // The shell the main content reads: the open sheet and its session.
    Component { id: shellComponent; ShellWorld { appState: toolbar.state } }
    Component {
        id: contentComponent
        MainContentView { width: 1000; height: 760; appState: toolbar.state; reduceMotion: true }
    }
    // The main window's content in a window of its own, as the application
    // shows it: the sheet's popup stands in this window's overlay.
    Component {
        id: windowComponent
        Window {
            property alias content: windowContent
            property alias shell: windowContent.shell
            width: 1000
            height: 760
            visible: true
            MainContentView { id: windowContent; anchors.fill: parent; appState: toolbar.state; reduceMotion: true }
        }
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

        // A shell whose sheet a test leaves open, closed after the test, and
        // a window of the test's own, hidden after it so that the keys go to
        // the test's window again.
        property var shownShell: null
        property var shownWindow: null
        function cleanup() {
            if (shownShell) shownShell.clearSheet()
            shownShell = null
            if (!shownWindow) return
            shownWindow.visible = false
            shownWindow = null
            const own = root.Window.window
            own.requestActivate()
            tryVerify(function() { return own.active })
        }

        // The sheet once its list holds the plan's items and it is laid out.
        function settle(sheet) {
            const list = findChild(sheet, "planList")
            tryVerify(function() { const rows = sheet.review.rows || []
                                   return rows.length > 0 && list.count === rows.length })
            waitForRendering(sheet)
        }

        // Opens the app removal's popover and checks where it lies: inside
        // `frame` (what the sheet stands in) and inside the sheet, above its
        // button and clear of the sheet's buttons below, its arrow on its
        // bottom edge under the button's middle.
        function openRemovalPopover(sheet, frame) {
            const info = findChild(sheet, "removalInfo")
            mouseClick(info)
            const popover = info.popover
            tryVerify(function() { return popover.opened && !isPolishScheduled(popover.contentItem) })
            waitForRendering(popover.contentItem)
            verify(popover.height > 100, "the popover is " + popover.height + " high")
            const box = info.mapToItem(frame, popover.x, popover.y)
            const sheetBox = sheet.mapToItem(frame, 0, 0)
            const where = "the popover at " + box.x + ", " + box.y + ", " + popover.width + " x " + popover.height
                + " in " + frame.width + " x " + frame.height + ", the sheet at "
                + sheetBox.x + ", " + sheetBox.y + ", " + sheet.width + " x " + sheet.height
            verify(box.x >= 0 && box.y >= 0, where)
            verify(box.x + popover.width <= frame.width && box.y + popover.height <= frame.height, where)
            verify(box.x >= sheetBox.x && box.y >= sheetBox.y, where)
            verify(box.x + popover.width <= sheetBox.x + sheet.width
                   && box.y + popover.height <= sheetBox.y + sheet.height, where)
            verify(box.y + popover.height <= info.mapToItem(frame, 0, 0).y, where + ": over its button")
            for (const name of ["cancelButton", "runButton"]) {
                const button = findChild(sheet, name)
                verify(button.visible, name)
                verify(box.y + popover.height <= button.mapToItem(frame, 0, 0).y, where + ": over " + name)
            }
            const arrow = findChild(popover.background, "popoverArrow")
            fuzzyCompare(info.mapToItem(frame, popover.x + arrow.x + arrow.width / 2, 0).x,
                         info.mapToItem(frame, info.width / 2, 0).x, 2)
            verify(arrow.y > popover.height / 2, "the arrow stands at " + arrow.y + " of " + popover.height)
        }

        function test_runThreeFilesAndPutThemBack() {
            const sheet = open(sheets.session("three-files"))
            const dismissed = createTemporaryObject(spyComponent, root, { target: sheet, signalName: "dismiss" })
            verify(findChild(sheet, "cancelButton").visible)
            const run = findChild(sheet, "runButton")
            compare(run.text, "Move 36.86 KB to Trash")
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
            compare(findChild(sheet, "headline").text, "Moved 36.86 KB to the Trash")
            verify(findChild(sheet, "undoButton").visible)
            verify(findChild(sheet, "doneButton").visible)
            verify(!findChild(sheet, "retryButton").visible)
            verify(sheet.dismissible)
            verify(!sheets.fileInPlace(0) && !sheets.fileInPlace(2))

            mouseClick(findChild(sheet, "undoButton"))
            tryVerify(function() { return sheets.fileInPlace(0) && sheets.fileInPlace(1) && sheets.fileInPlace(2) },
                      20000)
            tryVerify(function() { return sheet.model.busy === "" && !sheet.session.updatingTotals }, 20000)
            // Each row put back reads the bytes that came back.
            compare(findChild(sheet, "headline").text, "Put 3 items back")
            const list = findChild(sheet, "outcomeList")
            tryVerify(function() { return list.count === 3 })
            for (let i = 0; i < 3; ++i) {
                const row = list.itemAtIndex(i)
                compare(findChild(row, "rowStatus").text, "Put back")
                compare(findChild(row, "rowSize").text, "12.29 KB")
            }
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
            verify(!findChild(first, "handOffLine").visible)
            verify(!findChild(first, "runButton").enabled)
            tryVerify(function() { return first.model.hasOutcome && first.model.busy === "" }, 20000)
            compare(sheets.runs(), 1)
            compare(findChild(first, "headline").text, "Already gone")
            // Reopened with the same session: no second run.
            const again = open(session)
            verify(again.model.hasOutcome)
            compare(sheets.runs(), 1)
        }

        // Items the gate left out: their section lists each location with
        // the rule's sentence; nothing runs, not even the clearing of the
        // gone path, and the run button stays disabled.
        function test_leftOutItemsShowWithTheirSentences() {
            const sheet = open(sheets.session("left-out"))
            const section = findChild(sheet, "neverReclaimedSection")
            verify(section.visible)
            // Nothing is left to run: no tier is claimed for it.
            verify(!findChild(sheet, "tierPill").visible)
            compare(findChild(section, "neverReclaimedCaption").caption, "Never reclaimed, left out: 3")
            const first = findChild(section, "neverReclaimedRow0")
            const second = findChild(section, "neverReclaimedRow1")
            const third = findChild(section, "neverReclaimedRow2")
            verify(findChild(first, "leftOutLocation").text.endsWith("index.sqlite-wal"))
            compare(findChild(first, "leftOutMessage").text, "Velmora's own index is never reclaimed by Velmora.")
            compare(findChild(second, "leftOutLocation").text, "~/.local/share/Trash/files/old-backup.tar")
            compare(findChild(second, "leftOutMessage").text, "What is in the Trash is never reclaimed by Velmora.")
            compare(findChild(third, "leftOutLocation").text, "~/Projects/Archive")
            compare(findChild(third, "leftOutMessage").text,
                    "A folder that holds a mounted drive is never reclaimed by Velmora.")
            verify(!findChild(sheet, "runButton").enabled)
            // A run would have started on appearing (its step waits at the closed gate).
            compare(sheet.model.busy, "")
            verify(!sheet.model.hasOutcome)
        }

        // A plan with no left-out items shows no such section.
        function test_aRunWhileAnotherReclaimHoldsTheIndexKeepsThePlan() {
            sheets.openGate()
            const sheet = open(sheets.session("three-files"))
            sheets.holdIndexLock()
            const run = findChild(sheet, "runButton")
            mouseClick(run)
            const error = findChild(sheet, "errorLine")
            tryVerify(function() { return sheets.runs() === 1 && sheet.model.busy === "" }, 20000)
            verify(error.visible)
            compare(error.text, "Another reclaim is running on this index; try again when it ends.")
            verify(!sheet.model.hasOutcome)
            verify(run.visible)
            verify(run.enabled)
            verify(sheets.fileInPlace(0) && sheets.fileInPlace(1) && sheets.fileInPlace(2))

            // Once the other run has ended, the same plan runs.
            sheets.releaseIndexLock()
            mouseClick(run)
            tryVerify(function() { return sheet.model.hasOutcome && sheet.model.busy === "" }, 20000)
            verify(!error.visible)
            compare(findChild(sheet, "headline").text, "Moved 36.86 KB to the Trash")
            verify(!sheets.fileInPlace(0))
        }

        function test_noSectionWithoutLeftOutItems() {
            const sheet = open(sheets.session("three-files"))
            verify(!findChild(sheet, "neverReclaimedSection").visible)
            verify(!findChild(sheet, "leftOutLine").visible)
        }

        // A plan that holds some of what was asked for names the rest and
        // why in one line before it runs, each item in its help; the rest runs.
        function test_aMixedPlanNamesWhatItLeftOut() {
            const sheet = open(sheets.session("mixed-left-out"))
            const line = findChild(sheet, "leftOutLine")
            verify(line.visible)
            compare(findChild(line, "leftOutText").text,
                    "3 items left out: taxes: In your protected list · blob-1, blob-2: Part of an Ollama model. "
                    + "Remove the model in Dev Caches.")
            compare(findChild(line, "leftOutText").ToolTip.text,
                    "~/Documents/taxes: In your protected list\n"
                    + "~/.ollama/models/blobs/blob-1: Part of an Ollama model. Remove the model in Dev Caches.\n"
                    + "~/.ollama/models/blobs/blob-2: Part of an Ollama model. Remove the model in Dev Caches.")
            compare(findChild(sheet, "itemsTile").value, "3")
            verify(findChild(sheet, "runButton").enabled)
        }

        function test_anAgentsGoneOnlyPlanNeverRunsByItself() {
            sheets.openGate()
            const sheet = createTemporaryObject(sheetComponent, root)
            sheets.gateRuns(sheet.model)
            sheets.proposeEveryPlan(sheet.model)
            sheet.session = sheets.session("gone-only")
            sheet.model.appeared()
            verify(findChild(sheet, "handOffLine").visible)
            compare(sheet.model.busy, "")
            verify(!sheet.model.hasOutcome)
            compare(sheets.runs(), 0)
        }

        function test_anAppRemovalWaitsUntilItsAppEnds() {
            const sheet = open(sheets.session("app-removal"))
            sheets.openGate()
            compare(findChild(sheet, "reviewTitle").text, "Remove Foo")
            verify(findChild(sheet, "appRemovalSection").visible)
            compare(findChild(sheet, "removalTag0").text, "Undo puts it back")
            verify(!findChild(sheet, "warnings").visible)
            const run = findChild(sheet, "runButton")
            compare(run.text, "Move app to Trash")
            mouseClick(run)
            const error = findChild(sheet, "errorLine")
            tryCompare(error, "text", "Quit Foo first.")
            verify(error.visible)
            compare(sheets.runs(), 0)
            verify(!sheet.model.hasOutcome)
            verify(sheets.appInPlace())

            sheets.endApp()
            mouseClick(run)
            tryVerify(function() { return sheet.model.hasOutcome && sheet.model.busy === "" }, 20000)
            compare(sheets.runs(), 1)
            verify(!sheets.appInPlace())
            verify(!error.visible)
        }

        // An app removal's section: its tags, the popover that explains them
        // (no paragraph or tag about the Mac's launchd or Login Items here), and
        // what stays in place behind a disclosure that starts closed every time.
        function test_anAppRemovalSection() {
            const sheet = open(sheets.scripted("app-removal"))
            settle(sheet)
            const section = findChild(sheet, "appRemovalSection")
            verify(section.visible)
            const tags = []
            for (let i = 0; i < section.tags.length; ++i) tags.push(findChild(section, "removalTag" + i).text)
            compare(tags, ["No undo for the app", "Its data goes too"])
            const info = findChild(section, "removalInfo")
            compare(info.help, "About this removal")
            compare(info.title, "Removing Editor")
            compare(info.paragraphs.length, 3)
            compare(info.paragraphs[1], "Documents and settings Editor keeps in its data folder go too.")
            compare(info.paragraphs[2], "Left in place: shared with another app, outside your home folder, or needing an admin password.")
            // The button stands at the sheet's right edge, above the sheet's
            // buttons: its popover opens above it, inside the sheet.
            openRemovalPopover(sheet, root)
            const popover = info.popover
            popover.close()
            tryVerify(function() { return !popover.visible })

            const left = findChild(section, "leftInPlace")
            verify(left.visible)
            verify(!left.open)
            compare(findChild(left, "disclosureBadge").text, "2")
            verify(!findChild(left, "disclosureContent").visible)
            mouseClick(findChild(left, "disclosureHeader"))
            verify(left.open)
            const data = findChild(left, "leftInPlaceRow1")
            verify(data.visible)
            compare(findChild(data, "leftInPlaceLabel").text, "App data")
            // The scene's home is not the test's, so the path stays whole.
            compare(findChild(data, "leftInPlacePath").text, "/home/user/.var/app/org.example.Editor.Plugin.Spell")
            compare(findChild(data, "leftInPlacePath").textFormat, Text.PlainText)
            compare(findChild(data, "leftInPlaceReason").text, "Needs an admin password to move")
            // Each reason is shown whole inside its row: the path gives way first.
            for (const name of ["leftInPlaceRow0", "leftInPlaceRow1"]) {
                const row = findChild(left, name)
                const reason = findChild(row, "leftInPlaceReason")
                verify(!reason.truncated, name + ": the reason is cut to " + reason.text)
                verify(reason.width >= reason.contentWidth, name)
                verify(reason.mapToItem(row, reason.width, 0).x <= row.width, name)
                const path = findChild(row, "leftInPlacePath")
                verify(path.mapToItem(row, path.width, 0).x <= reason.mapToItem(row, 0, 0).x, name + ": overlap")
            }

            const again = open(sheets.scripted("app-removal"))
            verify(!findChild(again, "leftInPlace").open)
        }

        // In the window, with the sheet reaching down to the window's bottom
        // edge: the removal's popover opens above its button and stays inside
        // the sheet and the window, clear of the sheet's buttons, its arrow at
        // the button (opened below, it ran out of both and covered them).
        function test_theRemovalPopoverStaysInsideTheSheetAtTheWindowsBottom() {
            toolbar.clearReclaim()
            const shell = createTemporaryObject(shellComponent, root)
            shownShell = shell
            const window = createTemporaryObject(windowComponent, root, { shell: shell.shell })
            shownWindow = window
            const popup = window.content.sheetPopup
            shell.openPlan(sheets.scripted("app-removal"))
            tryCompare(popup, "opened", true)
            const sheet = popup.contentItem.item
            settle(sheet)
            verify(findChild(sheet, "appRemovalSection").visible)
            // The window only as tall as the sheet and its shadow's margin.
            window.height = Math.ceil(sheet.height) + 4
            const overlay = window.contentItem
            tryVerify(function() { const top = sheet.mapToItem(overlay, 0, 0).y
                                   return top >= 0 && top <= 4 })
            waitForRendering(sheet)
            openRemovalPopover(sheet, overlay)
            const popover = findChild(sheet, "removalInfo").popover
            popover.close()
            tryVerify(function() { return !popover.visible })
        }

        function test_theShellsPopupClosesByEscapeExceptDuringTheFirstRun() {
            // No cleanup started before: the shell gives the plan's sheet a session of its own.
            toolbar.clearReclaim()
            const plan = sheets.session("three-files")
            const shell = createTemporaryObject(shellComponent, root)
            const view = createTemporaryObject(contentComponent, root, { shell: shell.shell })
            const popup = view.sheetPopup
            shell.openPlan(plan)
            tryCompare(popup, "opened", true)
            verify(findChild(popup.contentItem.item, "cancelButton").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(shell.closes, 1)

            // During the first run neither Escape nor a click outside closes it.
            shell.openPlan(plan)
            tryCompare(popup, "opened", true)
            const sheet = popup.contentItem.item
            const session = sheet.session
            verify(session === shell.shell.session)
            sheets.gateRuns(sheet.model)
            mouseClick(findChild(sheet, "runButton"))
            tryVerify(function() { return sheets.runs() === 1 }, 20000)
            compare(popup.closePolicy, Popup.NoAutoClose)
            keyClick(Qt.Key_Escape)
            mouseClick(view, 4, 4)
            verify(popup.opened)
            compare(shell.closes, 1)

            // Sent to the background and reopened: the same cleanup, still running.
            mouseClick(findChild(sheet, "backgroundButton"))
            tryCompare(popup, "visible", false)
            compare(shell.closes, 2)
            shell.openPlan(plan)
            tryCompare(popup, "opened", true)
            const again = popup.contentItem.item
            verify(again !== sheet)
            verify(again.session === session)
            verify(findChild(again, "backgroundButton").visible)
            verify(!findChild(again, "runButton").enabled)
            compare(sheets.runs(), 1)

            // Once it ended, Escape closes the result.
            sheets.openGate()
            tryVerify(function() { return again.model.hasOutcome && again.model.busy === ""
                                   && !session.updatingTotals }, 20000)
            compare(popup.closePolicy, Popup.CloseOnEscape)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(shell.closes, 3)
            toolbar.clearReclaim()
        }

        // In the shell's popup the keyboard walks the plan's buttons: Tab
        // moves the focus, and the button that has it shows its ring. Return
        // on a plan runs nothing and keeps the sheet open; only the result's
        // Done takes Return.
        function test_tabRingsThePlansButtonsAndReturnRunsNothing() {
            toolbar.clearReclaim()
            const shell = createTemporaryObject(shellComponent, root)
            const view = createTemporaryObject(contentComponent, root, { shell: shell.shell })
            const popup = view.sheetPopup
            shell.openPlan(sheets.session("three-files"))
            tryCompare(popup, "opened", true)
            const sheet = popup.contentItem.item
            sheets.gateRuns(sheet.model)
            const ringOf = control => findChild(control, "focusRing")
            const cancel = findChild(sheet, "cancelButton")
            const run = findChild(sheet, "runButton")
            let steps = 0
            while (!run.activeFocus && steps++ < 20) keyClick(Qt.Key_Tab)
            verify(run.activeFocus, "Tab reaches the run button")
            verify(ringOf(run).visible)
            verify(!ringOf(cancel).visible)
            keyClick(Qt.Key_Backtab)
            verify(cancel.activeFocus)
            verify(ringOf(cancel).visible)
            verify(!ringOf(run).visible)
            keyClick(Qt.Key_Tab)
            verify(run.activeFocus)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(sheets.runs(), 0)
            verify(popup.opened)
            compare(shell.closes, 0)
            shell.clearSheet()
            tryCompare(popup, "visible", false)
            toolbar.clearReclaim()
        }

        // The sheet is as tall as what it shows, its action row right under
        // the content: only the item list's height differs between plans of
        // one, two and many items, and the list stops at 260 and scrolls.
        function test_theSheetFitsItsContent() {
            const shapes = [1, 2, 60].map(count => {
                const sheet = open(sheets.ofItems(count))
                const box = findChild(sheet, "planListBox")
                const list = findChild(sheet, "planList")
                tryVerify(() => list.count === count)
                waitForRendering(sheet)
                const actions = findChild(sheet, "actionRow")
                const bottom = actions.mapToItem(sheet, 0, actions.height).y
                compare(sheet.height, bottom + 20, count + " items")
                return { count: count, sheet: sheet.height, list: box.height, content: list.contentHeight }
            })
            const [one, two, many] = shapes
            compare(one.list, one.content)
            compare(two.list, two.content)
            verify(two.list > one.list)
            compare(many.list, 260)
            verify(many.content > 260)
            for (const shape of shapes) compare(shape.sheet - shape.list, one.sheet - one.list, shape.count + " items")
        }

        // A list longer than its box shows its scroll bar at rest, so the
        // rows below the box are not mistaken for none; one that fits shows none.
        function test_aLongListShowsItsScrollBar() {
            for (const count of [2, 60]) {
                const sheet = open(sheets.ofItems(count))
                const list = findChild(sheet, "planList")
                tryVerify(() => list.count === count)
                waitForRendering(sheet)
                const bar = list.ScrollBar.vertical
                compare(bar.policy === ScrollBar.AlwaysOn, count === 60, count + " items")
                if (count === 60) verify(bar.contentItem.opacity > 0 && bar.width > 0)
            }
        }

        Component { id: spyComponent; SignalSpy {} }
    }
}

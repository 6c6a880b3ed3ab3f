// The outcome view inside a 620-wide sheet frame over scripted sessions:
// pills and tiles per state, partly failed runs' headlines whole beside the
// figure, the list's cap of 280, "Open Trash" calling its
// action and absent without one, the shortfall popover's paragraphs in
// order with the snapshot guide (the Mac's words), a title of markup shown
// as written, and the regrowth pill in both forms.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Reclaim
import VelmoraFakes
import "../../Quick/LaidOut.js" as Layout

Item {
    id: root
    width: 700
    height: 900

    Component { id: worldComponent; OutcomeWorld {} }
    Component {
        id: frameComponent
        Rectangle {
            property alias view: view
            width: 620
            height: 860
            color: Theme.colors.page
            ReclaimOutcomeView { id: view; x: 22; y: 22; width: 620 - 44 }
        }
    }
    Component { id: pillComponent; RegrowthPill {} }

    TestCase {
        id: testCase
        name: "ReclaimOutcome"
        when: windowShown

        property var world: null

        function init() { world = createTemporaryObject(worldComponent, root) }

        function frame(state, openTrash) {
            const made = createTemporaryObject(frameComponent, root)
            if (openTrash) made.view.openTrash = function() { world.openTrash() }
            made.view.session = world.session(state)
            waitForRendering(made)
            return made
        }
        function pillTexts(view) {
            const texts = []
            for (let i = 0; ; ++i) {
                const pill = findChild(view, "summaryPill" + i)
                if (!pill) break
                texts.push(pill.text)
            }
            return texts
        }

        function test_pillsAndTilesPerState() {
            const gone = frame("gone")
            compare(findChild(gone.view, "headline").text, "Already gone")
            compare(pillTexts(gone.view), ["2 already gone"])
            compare(findChild(gone.view, "doneTile").value, "2/2")
            compare(findChild(gone.view, "trashHoldNote").visible, false)

            const failures = frame("failures")
            compare(findChild(failures.view, "headline").text, "Moved 4.00 GB to the Trash \u00b7 2 failed")
            compare(pillTexts(failures.view), ["1 in Trash", "2 failed", "1 already gone"])
            compare(findChild(failures.view, "failedTile").value, "2")
            compare(findChild(failures.view, "removedTile").value, "4.00 GB")

            const updating = frame("updating")
            compare(pillTexts(updating.view), ["2 cleaned", "Updating totals"])
            compare(findChild(updating.view, "removedTile").value, "Measuring")
            world.finishTotals(updating.view.session)
            compare(pillTexts(updating.view), ["2 cleaned", "Totals at next scan"])
            compare(findChild(updating.view, "removedTile").value, "0 B+")
        }

        function test_theListIsCappedAt280() {
            const many = frame("many")
            const list = findChild(many.view, "outcomeList")
            compare(list.parent.height, 280)
            verify(list.contentHeight > 280)
            list.positionViewAtEnd()
            waitForRendering(many)
            const more = findChild(many.view, "moreItems")
            compare(more.text, "+1 more items")
        }

        function test_theTrashNoteCallsItsAction() {
            const without = frame("clone", false)
            verify(findChild(without.view, "trashHoldNote").visible)
            compare(findChild(without.view, "openTrash").visible, false)
            const withAction = frame("clone", true)
            const button = findChild(withAction.view, "openTrash")
            verify(button.visible)
            mouseClick(button)
            compare(world.trashOpened(), 1)
            compare(findChild(withAction.view, "trashHoldText").text, "3.50 GB stays used until the Trash is emptied.")
        }

        // Caches to the Trash beside a tool's clean: the headline says what was
        // freed and what went to the Trash apart, whole; the run is credited
        // with what its tool freed, and the rest of the change is named on a
        // line of its own below the figure.
        function test_aMixedRunSaysWhatWasFreedAndWhatWentToTheTrash() {
            const made = frame("mixed")
            const headline = findChild(made.view, "headline")
            compare(headline.text, "Freed 30.11 MB \u00b7 Moved 92.29 MB to the Trash")
            verify(!headline.truncated)
            tryCompare(findChild(made.view, "figureGain"), "text", "+30.11 MB")
            const note = findChild(made.view, "outcomeFigureNote")
            tryCompare(note, "text", "+9.89 MB changed while it ran, other programs included")
            verify(note.visible)
            verify(!findChild(made.view, "figureNote").visible)
        }

        // A run that failed in part says where its bytes went, and names its
        // failures beside them, whole: a duplicate copy moved to the Trash
        // beside one that changed frees nothing yet.
        function test_aPartlyFailedRunSaysWhereItsBytesWent() {
            const rows = [["partial", "Moved 26.21 MB to the Trash \u00b7 1 failed", "+0 B"],
                          ["partialMixed", "Freed 30.11 MB \u00b7 Moved 80.00 MB to the Trash \u00b7 1 failed",
                           "+30.11 MB"]]
            for (let i = 0; i < rows.length; ++i) {
                const made = frame(rows[i][0])
                const headline = findChild(made.view, "headline")
                compare(headline.text, rows[i][1])
                tryCompare(findChild(made.view, "figureGain"), "text", rows[i][2])
                // Laid out beside the figure.
                waitForRendering(made)
                verify(!headline.truncated, rows[i][0])
                verify(findChild(made.view, "trashHoldNote").visible)
                compare(findChild(made.view, "failedTile").value, "1")
            }
        }

        function test_theShortfallPopover() {
            const made = createTemporaryObject(frameComponent, root)
            world.useMacWords(made.view.model)
            made.view.session = world.session("shortfall")
            // The button shown with the session takes its place once the view
            // is laid out again: a click before lands where it will not be.
            tryVerify(function() {
                return findChild(made.view, "figureInfo").visible && Layout.laidOut(testCase, made)
            }, 5000, "the figure's button is placed")
            const info = findChild(made.view, "figureInfo")
            mouseClick(info)
            const popover = findChild(made.view, "shortfallPopover")
            tryVerify(function() { return popover.opened })
            const explanation = popover.contentItem
            // The snapshot count is read on a worker once free space settled.
            tryVerify(function() { return explanation.paragraphs.length === 3 })
            verify(explanation.paragraphs[0].styled.indexOf("In the Trash") >= 0)
            verify(explanation.paragraphs[1].styled.indexOf("Other apps writing") >= 0)
            verify(explanation.paragraphs[2].styled.indexOf("Time Machine snapshots: 3") >= 0)
            compare(explanation.paragraphs[2].linkText, "About snapshots")
            compare(findChild(made.view, "figureGain").text, "+0 B")
            // Inside the outcome, so inside its sheet: its right edge never
            // crosses the outcome's, though the button stands at that edge.
            const box = popover.background.mapToItem(made.view, 0, 0, popover.background.width,
                                                     popover.background.height)
            verify(box.x >= 0 && box.x + box.width <= made.view.width + 0.5,
                   box.x + "+" + box.width + " beyond " + made.view.width)
        }

        // The readings were the run's; the undo took none: "Put 1 item back"
        // stands without a free-space figure.
        function test_anUndoShowsNoFreeSpaceFigure() {
            const undone = frame("undone")
            compare(findChild(undone.view, "headline").text, "Put 1 item back")
            compare(findChild(undone.view, "freeSpaceFigure").visible, false)
            const ran = frame("trashRun")
            compare(findChild(ran.view, "freeSpaceFigure").visible, true)
        }

        function test_markupInATitleShowsAsWritten() {
            const made = frame("markup")
            const title = findChild(made.view, "rowTitle")
            compare(title.text, "<b>x</b>")
            compare(title.textFormat, Text.PlainText)
        }

        function test_theRegrowthPillInBothForms() {
            const since = new Date().getTime() - 3 * 24 * 3600 * 1000
            const full = createTemporaryObject(pillComponent, root, { cameBackBytes: 1234000000, since: since })
            verify(full.text.indexOf("Came back 1.2 GB since ") === 0)
            const compact = createTemporaryObject(pillComponent, root,
                                                  { cameBackBytes: 1234000000, since: since, compact: true })
            compare(compact.text, "Came back 1.2 GB")
            verify(compact.help.indexOf(full.text) === 0)
        }
    }
}

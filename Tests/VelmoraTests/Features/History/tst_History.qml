// The History page by objectName over a real application state: the empty
// state with its figures, skeleton rows while the history is read, and the
// full list: the mode pills, the measured line, the regrowth pill, "Copy
// re-create" only where a re-create command was stored, "Show" disabled
// where nothing is left in the Trash, the failed items' pill, and the mark
// of an interrupted run with what it had moved.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.History
import VelmoraFakes

Item {
    id: root
    width: 1100
    height: 800

    Component {
        id: pageComponent
        Item {
            anchors.fill: parent
            property alias page: page
            property alias history: history
            ToolbarWorld { id: toolbar }
            HistoryWorld { id: history; world: toolbar }
            HistoryView { id: page; anchors.fill: parent; appState: toolbar.state }
        }
    }

    TestCase {
        name: "History"
        when: windowShown

        function open(scene) {
            const holder = createTemporaryObject(pageComponent, root)
            holder.history.fill(scene, holder.page.model)
            return holder.page
        }

        function value(page, tile) {
            return findChild(findChild(page, tile), "kpiFigure").text
        }

        function test_emptyAndReading() {
            const empty = open("empty")
            verify(findChild(empty, "emptyState").visible)
            verify(!findChild(empty, "skeleton").visible)
            compare(value(empty, "reclaimedTile"), "0 B")
            compare(value(empty, "gainedTile"), "-")
            compare(value(empty, "runsTile"), "0")
            compare(value(empty, "failedTile"), "0")
            compare(findChild(empty, "failedPill").text, "none")

            const reading = open("reading")
            verify(findChild(reading, "skeleton").visible)
            verify(!findChild(reading, "emptyState").visible)
        }

        function test_interruptedRuns() {
            const page = open("interrupted")
            tryVerify(function() { return findChild(page, "run2") !== null })
            const stopped = findChild(page, "run0")
            verify(findChild(stopped, "interruptedPill").visible)
            compare(findChild(stopped, "interruptedPill").text, "interrupted")
            compare(findChild(stopped, "interruptedPill").tone, "warn")
            const line = findChild(stopped, "interruptedLine")
            verify(line.visible)
            compare(line.text, "Stopped before the end · moved: .npm, registry, caches and 1 more · may have moved: mod")
            compare(line.color, Theme.colors.warnText)
            compare(page.model.content.rows[0].interruptedHelp.split("\n"),
                    ["Moved: /home/user/.npm", "Moved: /home/user/.cargo/registry", "Moved: /home/user/.gradle/caches",
                     "Moved: /home/user/.cache/pip", "May have moved: /home/user/go/pkg/mod"])
            compare(findChild(findChild(page, "run1"), "interruptedLine").text,
                    "Stopped before the end · nothing had moved · may have moved: old")
            const ended = findChild(page, "run2")
            verify(!findChild(ended, "interruptedPill").visible)
            verify(!findChild(ended, "interruptedLine").visible)
        }

        function test_fullList() {
            const page = open("full")
            // The Trash locations are looked at on the worker pool, and the rows are
            // laid out again when the answer lands: Show turns on then.
            tryVerify(function() { const row = findChild(page, "run0")
                                   return row !== null && findChild(row, "measured").visible
                                       && findChild(row, "showButton").enabled })
            compare(value(page, "runsTile"), "4")
            // The Trash run's +100 MB is not its own (it freed nothing yet): the total leaves it out.
            compare(value(page, "gainedTile"), "+15.00 GB")
            compare(findChild(findChild(page, "run1"), "measured").text,
                    "+0 B free, +100.0 MB changed while it ran, other programs included")
            compare(findChild(page, "failedPill").text, "needs attention")
            const first = findChild(page, "run0")
            compare(findChild(first, "modePill").text, "trash")
            compare(findChild(first, "summary").text, "Gradle, npm, feature-x")
            compare(findChild(first, "measured").text, "+15.00 GB free")
            verify(findChild(first, "regrowth").visible)
            verify(findChild(first, "copyRecreate").visible)
            verify(findChild(first, "showButton").enabled)
            const permanent = findChild(page, "run2")
            compare(findChild(permanent, "modePill").text, "permanent")
            verify(!findChild(permanent, "copyRecreate").visible)
            verify(!findChild(permanent, "showButton").enabled)
            verify(!findChild(permanent, "regrowth").visible)
            verify(!findChild(permanent, "measured").visible)
            const failed = findChild(page, "run3")
            verify(findChild(failed, "detail").text.endsWith(" · 1 item · 2 failed"))
            compare(findChild(failed, "detail").color, Theme.colors.warnText)
        }
    }
}

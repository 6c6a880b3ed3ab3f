// The two protection marks: the pill of each row state (its text, symbol and
// tooltip; a free row takes no space) and the glyph of a row that cannot be
// picked, which also marks a large-file row of a place never reclaimed.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.LargeFiles
import VelmoraFakes

Item {
    id: root
    width: 400
    height: 200

    ProtectionWorld { id: world }
    Component {
        id: rowComponent
        Row {
            property alias pill: pill
            ProtectionPill { id: pill }
            Rectangle { width: 30; height: 10 }
        }
    }
    Component { id: glyphComponent; ProtectedGlyph {} }
    Component { id: fileRowComponent; LargeFileRowView { width: 600 } }

    TestCase {
        name: "Protection"
        when: windowShown

        function test_pill_data() {
            return [
                { tag: "inside", kind: "inside", path: world.home + "/Projects", count: 0, text: "Protected",
                  symbol: "lock.fill", help: "On your protected list: ~/Projects" },
                { tag: "holds", kind: "holds", path: world.home + "/Code/app", count: 0,
                  text: "Holds a protected item", symbol: "lock.fill", help: "Holds ~/Code/app, which is protected" },
                { tag: "outside the home", kind: "inside", path: "/srv/data", count: 0, text: "Protected",
                  symbol: "lock.fill", help: "On your protected list: /srv/data" },
                { tag: "unreadable", kind: "unreadable", path: "", count: 0, text: "Protected list unreadable",
                  symbol: "lock.fill", help: "The protected list could not be read, so nothing is offered" },
                { tag: "partial", kind: "partial", path: "", count: 3, text: "3 protected", symbol: "lock",
                  help: "3 items are on your protected list and left out" }
            ]
        }
        function test_pill(data) {
            var row = createTemporaryObject(rowComponent, root)
            row.pill.rowState = world.pillState(data.kind, data.path, data.count)
            verify(row.pill.visible)
            compare(row.pill.text, data.text)
            compare(row.pill.systemImage, data.symbol)
            compare(row.pill.tone, "grey")
            compare(row.pill.help, data.help)
            verify(row.pill.width > 0)
        }

        function test_freePillTakesNoSpace() {
            var row = createTemporaryObject(rowComponent, root)
            row.pill.rowState = world.pillState("free", "", 0)
            verify(!row.pill.visible)
            compare(row.pill.width, 0)
            compare(row.pill.height, 0)
            compare(row.implicitWidth, 30)
            // No state at all draws nothing either.
            row.pill.rowState = null
            verify(!row.pill.visible)
        }

        function test_glyph() {
            var glyph = createTemporaryObject(glyphComponent, root, { reason: "Protected" })
            compare(glyph.help, "Not selectable: Protected")
            compare(glyph.Accessible.name, "Protected")
            compare(glyph.width, 16)
            compare(glyph.height, 16)
            glyph.reason = "Holds a protected item"
            compare(glyph.help, "Not selectable: Holds a protected item")
        }

        // A large-file row of a place that is never reclaimed: the same glyph
        // in place of the box, the box's tooltip giving the rule's sentence.
        function test_aNeverReclaimedFileRowShowsTheGlyph() {
            const sentence = "Velmora's own index is never reclaimed by Velmora."
            const row = createTemporaryObject(fileRowComponent, root, {
                row: { path: "/h/.velmora/index.sqlite-wal", name: "index.sqlite-wal", folder: "~/.velmora",
                       listOnly: true, listOnlyHelp: sentence, neverReclaimed: true, selected: false } })
            const mark = findChild(row, "neverReclaimedMark")
            verify(mark.visible)
            compare(mark.reason, sentence)
            compare(mark.Accessible.name, "Protected")
            compare(mark.width, 16)
            compare(findChild(row, "pickBox").help, sentence)
            verify(!findChild(row, "checkbox").visible)
        }
    }
}

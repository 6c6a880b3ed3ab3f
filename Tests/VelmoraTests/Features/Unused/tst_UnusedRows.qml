// The Unused lists' pieces: the entry row (its mark, texts, colours and
// background, the explain button's place, its clicks and keys, the arrow),
// the filter field (placeholder, clear button, border, size) and the row
// list's card slices (hairlines, the empty text, and a focused row that keeps
// its focus on its entry when the list is re-sorted).
import QtQuick
import QtQuick.Layouts
import QtTest
import Velmora.Design
import Velmora.Features.Unused

Item {
    id: root
    width: 800
    height: 700

    function rowData(overrides) {
        const made = {key: "downloads|/home/u/a.iso", title: "a.iso", path: "/home/u/a.iso", size: "1.2 GB",
                      bytes: 1200000000, selectable: true, protected: false, protectionReason: "",
                      explainable: true, subtitle: "~/a.iso", subtitleHelp: "/home/u/a.iso",
                      markHelp: "Click the row to select", hint: "Click to select", age: "3 months",
                      ageHelp: "Last sign of use Mar 01 12:00",
                      pills: [{kind: "pill", text: "high", tone: "ok", symbol: "checkmark", opacity: 1, help: ""}]}
        for (const key in overrides) made[key] = overrides[key]
        return made
    }

    Component {
        id: rowComponent
        UnusedEntryRow {
            id: entryRow
            width: 700
            property int toggles: 0
            property int expands: 0
            onToggle: toggles += 1
            onExpand: expands += 1
            details: Component { Rectangle { objectName: "shownDetails"; height: 40; color: "red" } }
        }
    }
    Component {
        id: fieldComponent
        RowLayout {
            width: 120
            property alias field: field
            FilterField { id: field; placeholder: "Filter downloads" }
        }
    }
    Component {
        id: listComponent
        ListView {
            id: list
            width: 700
            height: 600
            property var toggled: []
            model: KeyedRowModel { id: rows }
            property alias rows: rows
            delegate: UnusedRowList {
                id: slice
                required property int index
                required property var row
                rowIndex: index
                rowCount: list.count
                width: list.width
                UnusedEntryRow {
                    objectName: "listedRow"
                    width: slice.width
                    row: slice.row
                    onToggle: list.toggled.push(slice.row.key)
                }
            }
        }
    }
    Component {
        id: emptyComponent
        UnusedRowList { width: 600; empty: true; emptyText: "Nothing matches." }
    }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }
    function find(item, name) { return findAll(item, name, [])[0] }
    // The row's own focus ring, not the ring of a button inside it.
    function ownRing(row) {
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "focusRing") return row.children[i]
        return null
    }

    TestCase {
        name: "UnusedRows"
        when: windowShown

        function test_marksAndColours() {
            // Not selectable without labels.
            const row = createTemporaryObject(rowComponent, root,
                {row: rowData({selectable: false, markHelp: "Not selectable: kept", hint: "Not selectable"})})
            compare(find(row, "checkbox").opacity, 0.3)
            compare(find(row, "selectionMark").help, "Not selectable: kept")
            compare(row.Accessible.description, "Not selectable")
            compare(find(row, "rowTitle").color, Theme.colors.fg2)
            compare(find(row, "rowSize").color, Theme.colors.fg2)
            // Blocked: the first label.
            row.row = rowData({selectable: false, markHelp: "Not selectable: Open in an editor",
                               hint: "Open in an editor"})
            compare(find(row, "selectionMark").help, "Not selectable: Open in an editor")
            compare(row.Accessible.description, "Open in an editor")
            // Selectable.
            row.row = rowData({})
            compare(find(row, "checkbox").opacity, 1)
            compare(find(row, "rowTitle").color, Theme.colors.fg)
            compare(row.Accessible.description, "Click to select")
            // Data shows literally.
            row.row = rowData({title: "<b>x</b>", subtitle: "<i>y</i>"})
            compare(find(row, "rowTitle").text, "<b>x</b>")
            compare(find(row, "rowTitle").textFormat, Text.PlainText)
            compare(find(row, "rowSubtitle").textFormat, Text.PlainText)
        }

        // A protected row, and a row of a place that is never reclaimed: the
        // lock with its reason in place of the box; a click still asks to toggle.
        function test_aLockedRowShowsTheLockAndStillToggles_data() {
            return [
                { tag: "protected", fields: {protected: true, protectionReason: "Protected folder"},
                  help: "Not selectable: Protected folder" },
                { tag: "never reclaimed",
                  fields: {neverReclaimed: true,
                           neverReclaimedHelp: "What is in the Trash is never reclaimed by Velmora."},
                  help: "Not selectable: What is in the Trash is never reclaimed by Velmora." }
            ]
        }
        function test_aLockedRowShowsTheLockAndStillToggles(data) {
            const fields = Object.assign({selectable: false}, data.fields)
            const row = createTemporaryObject(rowComponent, root, {row: rowData(fields)})
            verify(find(row, "lock").visible)
            verify(!find(row, "checkbox").visible)
            compare(find(row, "lock").help, data.help)
            mouseClick(find(row, "rowTitle"))
            compare(row.toggles, 1)
        }

        function test_theSelectedBackgroundWinsOverHover() {
            const row = createTemporaryObject(rowComponent, root, {row: rowData({}), isSelected: true})
            mouseMove(row, 300, 10)
            tryCompare(row, "hovering", true)
            const selected = Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.07)
            compare(find(row, "rowBackground").color, selected)
            row.isSelected = false
            compare(find(row, "rowBackground").color, Theme.colors.rowHover)
        }

        function test_ageSizeAndTheExplainPlace() {
            const dated = createTemporaryObject(rowComponent, root, {row: rowData({})})
            const undated = createTemporaryObject(rowComponent, root,
                {row: rowData({age: "", explainable: false, path: "docker:image:x", size: "1 B"}), y: 100})
            verify(find(dated, "rowAge").visible)
            verify(!find(undated, "rowAge").visible)
            verify(find(undated, "rowSize").width >= 70)
            // No gap for a missing age: the size ends at the same place in both rows.
            const sizeEnd = (row) => find(row, "rowSize").mapToItem(row, find(row, "rowSize").width, 0).x
            compare(sizeEnd(undated), sizeEnd(dated))
            // A path that is not a file: a 24 × 24 spacer keeps the arrow in line.
            verify(!find(undated, "rowExplain").visible)
            const spacer = find(undated, "explainSpacer")
            verify(spacer.visible)
            compare(spacer.width, 24)
            compare(spacer.height, 24)
            const arrowX = (row) => find(row, "detailsArrow").mapToItem(row, 0, 0).x
            compare(arrowX(undated), arrowX(dated))
        }

        function test_clicksAndKeys() {
            const row = createTemporaryObject(rowComponent, root, {row: rowData({})})
            // Empty space on the line toggles and focuses, never expands.
            mouseClick(find(row, "rowLine"), 300, 10)
            compare(row.toggles, 1)
            compare(row.expands, 0)
            verify(row.activeFocus)
            compare(ownRing(row).opacity, 0.6)
            // Space and Return toggle once each.
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(row.toggles, 3)
            compare(row.expands, 0)
            // The arrow only expands.
            const arrow = find(row, "detailsArrow")
            compare(arrow.help, "Details")
            compare(arrow.Accessible.description, "collapsed")
            mouseClick(arrow)
            compare(row.expands, 1)
            compare(row.toggles, 3)
            row.isExpanded = true
            compare(arrow.help, "Hide details")
            compare(arrow.Accessible.description, "expanded")
            verify(find(row, "shownDetails") !== undefined)
            compare(find(row, "rowDetails").x, 40)
            // The details fade in, and fade out before they go.
            const details = find(row, "rowDetails")
            tryCompare(details, "opacity", 1)
            row.isExpanded = false
            verify(details.active)
            tryCompare(details, "active", false)
            compare(row.height, find(row, "rowLine").height)
            row.forceActiveFocus()
            row.focus = false
            compare(ownRing(row).opacity, 0)
        }

        function test_filterField() {
            const holder = createTemporaryObject(fieldComponent, root)
            const field = holder.field
            compare(field.height, 30)
            verify(field.width >= 200)
            verify(find(field, "filterPlaceholder").visible)
            verify(!find(field, "filterClear").visible)
            compare(field.border.width, 1)
            compare(field.border.color, Theme.colors.line)
            mouseClick(find(field, "filterInput"))
            compare(field.border.width, 2)
            compare(field.border.color, Theme.colors.accent)
            keyClick(Qt.Key_A)
            compare(field.text, "a")
            verify(find(field, "filterClear").visible)
            verify(!find(field, "filterPlaceholder").visible)
            mouseClick(find(field, "filterClear"))
            compare(field.text, "")
            compare(find(field, "filterInput").text, "")
            verify(!find(field, "filterClear").visible)
            verify(find(field, "filterPlaceholder").visible)
            keyClick(Qt.Key_Space)
            verify(find(field, "filterClear").visible)
            // The owner's text shows too.
            field.text = "iso"
            compare(find(field, "filterInput").text, "iso")
        }

        function test_rowListSlices() {
            const empty = createTemporaryObject(emptyComponent, root)
            verify(find(empty, "emptyText").visible)
            compare(find(empty, "emptyText").text, "Nothing matches.")
            verify(!find(empty, "rowHairline").visible)

            const list = createTemporaryObject(listComponent, root)
            list.rows.setRows([rowData({key: "a"})])
            waitForRendering(list)
            compare(findAll(list, "rowHairline", []).filter(h => h.visible).length, 0)
            list.rows.setRows([rowData({key: "a"}), rowData({key: "b"}), rowData({key: "c"})])
            waitForRendering(list)
            compare(findAll(list, "listedRow", []).length, 3)
            compare(findAll(list, "rowHairline", []).filter(h => h.visible).length, 2)
        }

        function test_aReSortKeepsTheFocusedRowOnItsEntry() {
            const list = createTemporaryObject(listComponent, root)
            list.rows.setRows([rowData({key: "a", title: "A"}), rowData({key: "b", title: "B"}),
                               rowData({key: "c", title: "C"})])
            waitForRendering(list)
            const rowOf = (key) => findAll(list, "listedRow", []).filter(r => r.row.key === key)[0]
            const focused = rowOf("b")
            mouseClick(find(focused, "rowLine"), 300, 10)
            verify(focused.activeFocus)
            compare(list.toggled, ["b"])
            list.rows.setRows([rowData({key: "c", title: "C"}), rowData({key: "b", title: "B"}),
                               rowData({key: "a", title: "A"})])
            waitForRendering(list)
            compare(rowOf("b"), focused)
            verify(focused.activeFocus)
            keyClick(Qt.Key_Space)
            compare(list.toggled, ["b", "b"])
        }
    }
}

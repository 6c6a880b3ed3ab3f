// Duplicate group rows and their copies over a fixture result: the clone
// pills, the bytes column, the keys and clicks that select, the mode menu,
// the hairlines, the copies arrow, the kept copy's marks moving with the
// choice, ages, the closing lines by mode, names shown literally, and a
// 5,000-group list that builds its rows lazily.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Duplicates
import VelmoraFakes

Item {
    id: root
    width: 900
    height: 700

    DuplicatesWorld { id: world }

    Component {
        id: listComponent
        DuplicateList {
            width: 860
            height: 680
        }
    }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }
    function first(item, name) { return findAll(item, name, [])[0] }

    function makeList(scene) {
        world.scene(scene)
        const list = testCase.createTemporaryObject(listComponent, root)
        world.attach(list.groups)
        list.forceLayout()
        testCase.waitForRendering(list)
        return list
    }
    // The row of a group, made by the list.
    // Opens a row's copies and waits until they are laid out.
    function open(row) {
        row.list.toggleExpanded(row.index)
        testCase.waitForRendering(row)
        return findAll(row, "copyLine", [])
    }
    function rowOf(list, groupId) {
        const rows = findAll(list.contentItem, "duplicateGroupRow", [])
        for (let i = 0; i < rows.length; ++i) {
            if (list.groups.rowOf(groupId) === rows[i].index) return rows[i]
        }
        return null
    }

    TestCase {
        id: testCase
        name: "DuplicateRows"
        when: windowShown

        function test_clonePillsCountTheFilesOfCloneSets() {
            const list = makeList("rows")
            compare(first(rowOf(list, "set3"), "clonePill").text, "3 already clones")
            compare(first(rowOf(list, "sets2"), "clonePill").text, "4 already clones")
            compare(first(rowOf(list, "eligible"), "clonePill").visible, false)
            compare(first(rowOf(list, "set3"), "groupFacts").text, "4 files · 2.00 MB each")
        }

        function test_nothingFreedIsDrawnFaint() {
            const list = makeList("rows")
            const row = rowOf(list, "eligible")
            const bytes = first(row, "groupBytes")
            compare(bytes.text, "0 B")
            compare(bytes.color, Theme.colors.fg3)
            compare(first(row, "groupBytesLine").text, "frees")
            compare(first(row, "bytesColumn").help, "The copies share their blocks with other files, so nothing frees")
            compare(first(rowOf(list, "trash"), "groupBytes").color, Theme.colors.fg)
            compare(first(row, "bytesColumn").width, 92)
        }

        function test_spaceAndReturnToggleAndNeverOpen() {
            const list = makeList("rows")
            const row = rowOf(list, "trash")
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(row.isSelected, true)
            keyClick(Qt.Key_Space)
            compare(row.isSelected, false)
            keyClick(Qt.Key_Return)
            compare(row.isSelected, true)
            keyClick(Qt.Key_Return)
            compare(row.isSelected, false)
            compare(row.isExpanded, false)
            compare(world.selectedCount(), 0)
        }

        function test_aClickFocusesAndTogglesTheSelection() {
            const list = makeList("rows")
            const row = rowOf(list, "trash")
            const header = row.header
            mouseClick(header, 60, header.height / 2)
            compare(row.isSelected, true)
            verify(row.activeFocus)
            compare(first(row, "rowFocusRing").opacity, 0.6)
            compare(first(row, "rowFocusRing").border.width, 1.5)
            mouseClick(header, 60, header.height / 2)
            compare(row.isSelected, false)
            verify(row.activeFocus)
        }

        function test_modeMenuByEligibility() {
            const list = makeList("rows")
            const notEligible = rowOf(list, "trash")
            compare(first(notEligible, "modeWord").text, "Trash")
            compare(notEligible.menu.help, "The copies go to the Trash. Clones need every file on the kept file's volume, on a file system that can make clones.")
            mouseClick(notEligible.menu)
            tryCompare(notEligible.menu.menu, "opened", true)
            const cloneItem = notEligible.menu.menu.itemAt(0)
            const trashItem = notEligible.menu.menu.itemAt(1)
            compare(cloneItem.text, "Replace with clones")
            compare(cloneItem.enabled, false)
            compare(trashItem.enabled, true)
            notEligible.menu.menu.close()

            const eligible = rowOf(list, "eligible")
            compare(world.modeOf("eligible"), "clone")
            compare(first(eligible, "modeWord").text, "Clone")
            compare(eligible.menu.Accessible.name, "Action: Replace with clones")
            mouseClick(eligible.menu)
            tryCompare(eligible.menu.menu, "opened", true)
            compare(eligible.menu.menu.itemAt(0).enabled, true)
            eligible.menu.menu.itemAt(1).triggered()
            compare(world.modeOf("eligible"), "trash")
            compare(first(eligible, "modeWord").text, "Trash")
            compare(eligible.menu.Accessible.name, "Action: Move copies to Trash")
            // Choosing the mode selects nothing.
            compare(eligible.isSelected, false)
        }

        function test_onlyTheFirstRowHasNoHairline() {
            const list = makeList("rows")
            compare(first(rowOf(list, "set3"), "rowHairline").visible, false)
            compare(first(rowOf(list, "sets2"), "rowHairline").visible, true)
            compare(first(rowOf(list, "markup"), "rowHairline").visible, true)
        }

        function test_theArrowOpensTheCopies() {
            const list = makeList("rows")
            const row = rowOf(list, "set3")
            compare(row.arrow.help, "Copies")
            compare(row.arrow.Accessible.description, "collapsed")
            mouseClick(row.arrow)
            testCase.waitForRendering(row)
            compare(row.isExpanded, true)
            compare(row.isSelected, false)
            compare(row.arrow.help, "Hide copies")
            compare(row.arrow.Accessible.description, "expanded")
            tryCompare(row.arrow.chevron, "rotation", 90)
            const lines = findAll(row, "copyLine", [])
            compare(lines.length, 4)
        }

        // A user who asked for reduced motion sees the chevron turn at once,
        // and back; without the request it eases there.
        function test_theArrowTurnsAtOnceWithReducedMotion() {
            const list = makeList("rows")
            const row = rowOf(list, "set3")
            const reduced = Motion.reduceMotion
            Motion.reduceMotion = true
            try {
                mouseClick(row.arrow)
                compare(row.arrow.chevron.rotation, 90)
                mouseClick(row.arrow)
                compare(row.arrow.chevron.rotation, 0)
                Motion.reduceMotion = false
                mouseClick(row.arrow)
                verify(row.arrow.chevron.rotation < 90, "the chevron eases round")
                tryCompare(row.arrow.chevron, "rotation", 90)
            } finally {
                Motion.reduceMotion = reduced
            }
        }

        function test_theKeptCopysMarksMoveWithTheChoice() {
            const list = makeList("rows")
            const row = rowOf(list, "trash")
            let lines = open(row)
            compare(lines.length, 2)
            compare(first(lines[0], "keepButton").help, "Kept")
            verify(first(lines[0], "keepSymbol").source.toString().indexOf("largecircle.fill.circle") >= 0)
            compare(first(lines[0], "keptPill").visible, true)
            compare(first(lines[0], "copyPath").color, Theme.colors.fg)
            compare(first(lines[0], "copyBytes").opacity, 0)
            compare(first(lines[1], "keepButton").help, "Keep this copy")
            compare(first(lines[1], "keptPill").visible, false)
            compare(first(lines[1], "copyPath").color, Theme.colors.fg2)
            compare(first(lines[1], "copyBytes").text, "2.00 MB")

            mouseClick(first(lines[1], "keepButton"))
            compare(world.keptOf("trash"), "/media/usb/song.flac")
            testCase.waitForRendering(row)
            lines = findAll(row, "copyLine", [])
            compare(first(lines[1], "keepButton").help, "Kept")
            compare(first(lines[1], "keptPill").visible, true)
            compare(first(lines[1], "copyBytes").opacity, 0)
            compare(first(lines[0], "keptPill").visible, false)
            compare(first(lines[0], "copyBytes").text, "2.00 MB")
            compare(row.isSelected, false)
        }

        function test_cloneSetsShowTheirLinksAndFaintZero() {
            const list = makeList("rows")
            const set = rowOf(list, "set3")
            const lines = open(set)
            compare(first(lines[1], "keepButton").visible, true)
            compare(first(lines[2], "keepButton").visible, false)
            compare(first(lines[2], "linkMark").visible, true)
            compare(first(lines[2], "linkMark").help, "A clone of the file above: same blocks on disk")
            compare(first(lines[1], "copyBytes").text, "2.00 MB")
            compare(first(lines[2], "copyBytes").opacity, 0)

            list.groups.toggleExpanded(list.groups.rowOf("set3"))
            const eligible = rowOf(list, "eligible")
            const pair = open(eligible)
            compare(first(pair[1], "copyBytes").text, "0 B")
            compare(first(pair[1], "copyBytes").color, Theme.colors.fg3)
        }

        function test_agesAndTheirDates() {
            const list = makeList("rows")
            const row = rowOf(list, "set3")
            const lines = open(row)
            const added = first(lines[0], "copyAge")
            compare(added.text, "3 days")
            verify(added.help.startsWith("Added "))
            const modified = first(lines[1], "copyAge")
            compare(modified.text, "40 days")
            verify(modified.help.startsWith("Modified "))
            compare(first(lines[2], "copyAge").visible, false)
        }

        function test_closingLinesByMode() {
            const list = makeList("rows")
            const row = rowOf(list, "eligible")
            open(row)
            const copies = first(row, "duplicateCopies")
            compare(first(copies, "backupsLine").visible, true)
            compare(first(copies, "backupsLine").value, "Backup tools see each replaced file as new and back it up once more.")
            compare(first(copies, "thenLine").value, "Copies become clones of the kept file and go to the Trash. Put back from Velmora's Trash page or History, not the file manager.")
            list.groups.setMode(list.groups.rowOf("eligible"), "trash")
            const after = first(row, "duplicateCopies")
            compare(first(after, "backupsLine").visible, false)
            compare(first(after, "thenLine").value, "Copies go to the Trash, logged in History. Undo any time.")
        }

        function test_namesFromDataShowLiterally() {
            const list = makeList("rows")
            const row = rowOf(list, "markup")
            const name = first(row, "groupName")
            compare(name.text, "<b>x.txt")
            compare(name.textFormat, Text.PlainText)
            open(row)
            const path = first(row, "copyPath")
            compare(path.text, "~/<b>x.txt")
            compare(path.textFormat, Text.PlainText)
            compare(first(row, "revealButton").Accessible.name, "Reveal <b>x.txt in the file manager")
        }

        function test_aHugeResultBuildsFewRows() {
            const list = makeList("huge")
            compare(list.count, 5000)
            verify(findAll(list.contentItem, "duplicateGroupRow", []).length < 100)
            list.positionViewAtIndex(2500, ListView.Beginning)
            waitForRendering(list)
            verify(findAll(list.contentItem, "duplicateGroupRow", []).length < 100)
            list.positionViewAtEnd()
            waitForRendering(list)
            verify(findAll(list.contentItem, "duplicateGroupRow", []).length < 100)
            verify(rowOf(list, "g4999") !== null)
        }
    }
}

// The details box and its lines: a press inside the box, between two lines,
// never reaches the row around it; a long value stays within two lines and
// copies whole; a command breaks between its words; values from data show
// literally; the worktree details' buttons and the agent badge.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.Unused

Item {
    id: root
    width: 600
    height: 600

    Component {
        id: rowComponent
        Item {
            id: row
            property int presses: 0
            property alias box: box
            width: 500
            height: box.height
            MouseArea { anchors.fill: parent; onClicked: row.presses += 1 }
            UnusedItemDetails {
                id: box
                width: 500
                shown: ({
                    signals: [{symbol: "pencil", symbolTone: "dangerText", detail: "Uncommitted changes",
                               source: "git status", items: ["M a", "M b"]}],
                    lines: [{key: "Path", value: "<b>x</b>", mono: true, tone: "fg2"},
                            {key: "Goes to", value: Array(80).join("a long value "), mono: false, tone: "fg2"}]
                })
            }
        }
    }
    Component {
        id: worktreeComponent
        WorktreeEntryDetails {
            width: 500
            shown: ({
                lines: [{key: "Trash", value: "node_modules 1.2 GB", mono: false, tone: "fg2"}],
                blockers: [], build: undefined, buildInUse: false,
                place: [{key: "Path", value: "~/code/app-wt", mono: true, tone: "fg2"}],
                hasButtons: true, revealPath: "/home/u/code/app-wt", copyCommand: "git -C /r worktree remove -- /w",
                showsClearIncremental: true, clearIncrementalHelp: "2.0 kB", clearIncrementalPaths: ["/w/a", "/w/b"]
            })
        }
    }
    Component { id: badgeComponent; AgentBadge {} }

    function findAll(item, name, into) {
        if (item.objectName === name) into.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, into)
        return into
    }

    TestCase {
        name: "UnusedDetails"
        when: windowShown

        function test_aPressInsideTheBoxStaysThere() {
            const row = createTemporaryObject(rowComponent, root)
            waitForRendering(row)
            const lines = findAll(row, "itemLine", [])
            // Between the two key lines, in the 5-point gap.
            const gap = lines[1].mapToItem(row, 0, 0).y - 2
            mouseClick(row, 250, gap)
            mouseClick(row, 498, 2)
            compare(row.presses, 0)
        }

        function test_valuesStayPlainAndWhole() {
            const row = createTemporaryObject(rowComponent, root)
            const values = findAll(row, "detailValue", [])
            compare(values[0].text, "<b>x</b>")
            compare(values[0].textFormat, TextEdit.PlainText)
            // Shortened in the middle to two lines; its selection stands for the whole value.
            const whole = Array(80).join("a long value ")
            const longValue = values[1]
            const shown = longValue.text
            verify(shown.length < whole.length)
            const cutAt = shown.indexOf("\u2026")
            verify(cutAt > 10)
            compare(shown.slice(0, cutAt), whole.slice(0, cutAt))
            compare(whole.endsWith(shown.slice(cutAt + 1)), true)
            verify(longValue.contentHeight <= longValue.height + 1)
            verify(longValue.lineCount === 2)
            longValue.selectAll()
            compare(longValue.selectedValue(), whole)
            longValue.select(0, cutAt)
            compare(longValue.selectedValue(), whole.slice(0, cutAt))
            // A short value is shown whole.
            compare(values[0].text, "<b>x</b>")
            compare(findAll(row, "signalItem", []).length, 2)
        }

        // A command that takes two lines breaks between its words, never in
        // one: at a space, or after a path's "/" as a wrapped text breaks a
        // path (a line here holds 63 characters, so a break anywhere would
        // cut "app" after its "a").
        function test_commandsBreakBetweenWords() {
            const row = createTemporaryObject(rowComponent, root)
            const command = "git -C /home/user/code/app worktree remove -- /home/user/code/app-wt/feature-one-more"
            row.box.shown = ({signals: [], lines: [{key: "Remove", value: command, mono: true, tone: "fg2"}]})
            const value = findAll(row, "detailValue", [])[0]
            compare(value.text, command)
            compare(value.lineCount, 2)
            const second = value.positionAt(1, 1.5 * value.positionToRectangle(0).height)
            verify(second > 0)
            verify(command.charAt(second - 1) === " " || command.charAt(second - 1) === "/",
                   "the second line starts inside a word: " + command.substring(second))
        }

        function test_itemLinesStayOnOneLine() {
            const row = createTemporaryObject(rowComponent, root)
            row.box.shown = ({signals: [{symbol: "pencil", symbolTone: "fg3", detail: "d", source: "s",
                                         items: [Array(60).join("very/long/path/")]}], lines: []})
            const item = findAll(row, "signalItem", [])[0]
            compare(item.elide, Text.ElideMiddle)
            verify(item.width <= 500 - 22 - 22)
            verify(item.truncated)
            compare(item.lineCount, 1)
        }

        function test_worktreeButtons() {
            const details = createTemporaryObject(worktreeComponent, root)
            const planned = []
            details.plan.connect(function(paths) { planned.push(paths) })
            const clear = findAll(details, "clearIncrementalButton", [])[0]
            verify(clear.visible)
            mouseClick(clear)
            compare(planned.length, 1)
            compare(planned[0], ["/w/a", "/w/b"])
            compare(findAll(details, "revealButton", [])[0].text, "Reveal in the file manager")
            compare(findAll(details, "inUsePill", [])[0].visible, false)
        }

        function test_agentBadge() {
            const badge = createTemporaryObject(badgeComponent, root, {agent: "manual"})
            compare(findAll(badge, "agentLabel", [])[0].text, "Manual")
            compare(findAll(badge, "agentLabel", [])[0].color, Theme.colors.fg2)
            badge.agent = "claudeCode"
            compare(findAll(badge, "agentLabel", [])[0].text, "Claude Code")
            compare(findAll(badge, "agentLabel", [])[0].color, Theme.colors.agentClaudeText)
        }
    }
}

// The coding-agent plugin card over the plugin model of a scripted world
// (detection and the login shell fakes): the rows before the first refresh,
// agents absent until a held detection completes, a failed row with its line
// and Dismiss, one row installing beside a usable other, the borders per
// state, and two quick presses starting one install. The world's work is
// waited for to its end (settle) and a held command to its start, never for
// a time, so a loaded machine only makes the file slower.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Item {
    id: root
    width: 520
    height: 400

    Component {
        id: worldComponent
        AgentPluginWorld {}
    }
    Component {
        id: cardComponent
        AgentPluginCard { width: 420 }
    }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        var kids = item.children || []
        for (var i = 0; i < kids.length; ++i) {
            var found = find(kids[i], name)
            if (found) return found
        }
        return null
    }
    function shown(item) {
        for (var i = item; i; i = i.parent) if (!i.visible) return false
        return true
    }

    TestCase {
        name: "AgentPluginCard"
        when: windowShown

        function init() {
            Motion.freeze(0)
            Motion.reduceMotion = true
        }

        function make(present) {
            var world = createTemporaryObject(worldComponent, root)
            if (present !== undefined) {
                world.detect(present)
                world.settle()
                verify(world.agents.hasLoaded)
            }
            var card = createTemporaryObject(cardComponent, root, { model: world.model })
            return { world: world, card: card }
        }
        function row(made, tool) { return find(made.card, "pluginRow_" + tool) }
        function part(made, tool, name) { return find(row(made, tool), name) }
        function pillText(made, tool) {
            var pill = part(made, tool, "statePill")
            return shown(pill) ? pill.text : ""
        }
        function settle(made) {
            made.world.settle()
            verify(made.world.settled())
        }
        // Lays out the row's buttons now, so that a click lands on the one just shown.
        function click(made, tool, name) {
            part(made, tool, "trailing").forceLayout()
            var button = part(made, tool, name)
            verify(shown(button) && button.width > 0, name)
            mouseClick(button)
        }

        function test_beforeTheFirstRefreshBothRowsOfferInstall() {
            var made = make()
            // The refresh the showing started has not come back yet.
            for (var tool of ["claudeCode", "codex"]) {
                compare(pillText(made, tool), "Not installed")
                verify(shown(part(made, tool, "installButton")))
                compare(row(made, tool).opacity, 1)
            }
            compare(find(row(made, "claudeCode"), "toolName").text, "Claude Code")
            compare(find(row(made, "codex"), "toolName").text, "Codex")
            settle(made)
        }

        function test_agentsStayAbsentUntilTheHeldDetectionCompletes() {
            var made = make()
            made.world.detect(["claudeCode"], true)
            made.world.settlePlugins()
            verify(made.world.model.hasLoaded)
            // The plugin refresh came back first: no agent is known to be there.
            for (var tool of ["claudeCode", "codex"]) {
                compare(pillText(made, tool), "Not installed")
                verify(!shown(part(made, tool, "installButton")))
                compare(row(made, tool).opacity, 0.6)
            }
            made.world.releaseDetection()
            settle(made)
            verify(shown(part(made, "claudeCode", "installButton")))
            compare(row(made, "claudeCode").opacity, 1)
            compare(row(made, "codex").opacity, 0.6)
            verify(!shown(part(made, "codex", "installButton")))
        }

        function test_aFailedRowShowsItsLineAndDismissRefreshes() {
            var made = make(["claudeCode", "codex"])
            settle(made)
            var line = "Error: the marketplace at /home/someone/.velmora/integrations/agent-plugin could not be read because its manifest names no plugin at all, so nothing was installed in this agent"
            made.world.reply("claudeCode", false, 1, line)
            click(made, "claudeCode", "installButton")
            settle(made)
            compare(made.card.rows[0].pill, "Failed")
            var failure = part(made, "claudeCode", "failureLine")
            verify(shown(failure))
            compare(failure.text, line.slice(0, 157) + "...")
            verify(failure.readOnly && failure.selectByMouse)
            failure.selectAll()
            compare(failure.selectedText, failure.text)
            verify(shown(part(made, "claudeCode", "failureEllipsis")))
            compare(failure.tip, failure.text)
            var pill = part(made, "claudeCode", "statePill")
            compare(pill.tone, "danger")
            compare(pill.tip, failure.text)
            // The other row is untouched.
            compare(pillText(made, "codex"), "Not installed")
            verify(!shown(part(made, "codex", "failureLine")))

            click(made, "claudeCode", "dismissButton")
            settle(made)
            compare(made.card.rows[0].pill, "Not installed")
            verify(!shown(part(made, "claudeCode", "failureLine")))
            verify(shown(part(made, "claudeCode", "installButton")))
        }

        function test_oneRowInstallingLeavesTheOtherUsable() {
            var made = make(["claudeCode", "codex"])
            settle(made)
            made.world.holdCommands()
            made.world.reply("claudeCode", true, 0)
            click(made, "claudeCode", "installButton")
            verify(made.world.waitForCommands(1))
            verify(shown(part(made, "claudeCode", "workingMark")))
            compare(part(made, "claudeCode", "workingText").text, "Installing")
            verify(!shown(part(made, "claudeCode", "statePill")))
            verify(!shown(part(made, "claudeCode", "installButton")))
            verify(part(made, "codex", "installButton").enabled)
            click(made, "codex", "installButton")
            verify(made.world.waitForCommands(2))
            compare(part(made, "codex", "workingText").text, "Installing")
            made.world.releaseCommands()
            settle(made)
            compare(made.card.rows[0].pill, "Installed")
            compare(pillText(made, "claudeCode"), "Installed")
            verify(shown(part(made, "claudeCode", "removeButton")))
            // Codex's record was not written: verified, it ends as it began, without a line.
            compare(pillText(made, "codex"), "Not installed")
            verify(!shown(part(made, "codex", "failureLine")))
        }

        function test_onlyAnInstalledRowHasTheOkBorder() {
            var made = make(["claudeCode"])
            made.world.record("claudeCode", true)
            made.world.refresh()
            settle(made)
            var ok = Theme.colors.ok
            verify(Qt.colorEqual(part(made, "claudeCode", "rowPlate").border.color, Qt.rgba(ok.r, ok.g, ok.b, 0.35)))
            compare(pillText(made, "claudeCode"), "Installed")
            compare(part(made, "claudeCode", "statePill").tone, "ok")
            verify(Qt.colorEqual(part(made, "codex", "rowPlate").border.color, Theme.colors.line))
            // Failed and working rows keep the line border too.
            made.world.hasSource = false
            made.world.detect(["claudeCode", "codex"])
            settle(made)
            made.world.refresh()
            settle(made)
            compare(made.card.rows[1].pill, "Not installed")
            // The row has just come back from unavailable: its button is laid out before the click.
            click(made, "codex", "installButton")
            compare(made.card.rows[1].pill, "Failed")
            compare(part(made, "codex", "failureLine").text, "The plugin files are not in this build of Velmora")
            verify(Qt.colorEqual(part(made, "codex", "rowPlate").border.color, Theme.colors.line))
            compare(made.world.commandCount, 0)
        }

        function test_twoQuickPressesStartOneInstall() {
            var made = make(["codex"])
            settle(made)
            made.world.holdCommands()
            var button = part(made, "codex", "installButton")
            button.clicked()
            button.clicked()
            verify(made.world.waitForCommands(1))
            made.world.releaseCommands()
            settle(made)
            compare(made.world.commandCount, 1)
        }
    }
}

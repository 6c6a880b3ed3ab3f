// The coding-agent plugin card in each state, one card per scripted world:
// both rows before the first refresh; Claude Code installed with Codex not
// present; one row installing and one removing (commands held); a failed row
// with a long line of the agent's own; and Codex's command not found (Claude
// Code not present).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Window {
    id: window
    width: 560
    height: 1020
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AgentPluginWorld { id: installed }
    AgentPluginWorld { id: working }
    AgentPluginWorld { id: failed }
    AgentPluginWorld { id: missing }

    // Each world's steps, a little apart so that each detection and refresh is back.
    property int step: 0
    Timer {
        interval: 250
        repeat: true
        running: window.step < 4
        onTriggered: {
            if (window.step === 0) {
                installed.record("claudeCode", true)
                installed.detect(["claudeCode"])
                working.record("codex", true)
                working.detect(["claudeCode", "codex"])
                failed.detect(["claudeCode", "codex"])
                missing.detect(["codex"])
            } else if (window.step === 1) {
                working.holdCommands()
                workingCard.install("claudeCode")
                failed.reply("claudeCode", false, 1, "Error: the marketplace at ~/.velmora/integrations/agent-plugin could not be read because its manifest names no plugin, so nothing was installed")
            } else if (window.step === 2) {
                workingCard.remove("codex")
                failedCard.install("claudeCode")
            } else if (window.step === 3) {
                missing.reply("codex", false, 127, "")
                missingCard.install("codex")
            }
            window.step += 1
        }
    }

    Column {
        x: 20
        y: 20
        width: 520
        spacing: 16
        // Shown before its world's first refresh is back.
        AgentPluginCardContent {
            rows: [
                { tool: "claudeCode", client: "claudeCode", name: "Claude Code", pill: "Not installed", tone: "grey", button: "install", buttonText: "Install", opacity: 1 },
                { tool: "codex", client: "codex", name: "Codex", pill: "Not installed", tone: "grey", button: "install", buttonText: "Install", opacity: 1 }
            ]
        }
        AgentPluginCard { id: installedCard; model: installed.model }
        AgentPluginCard { id: workingCard; model: working.model }
        AgentPluginCard { id: failedCard; model: failed.model }
        AgentPluginCard { id: missingCard; model: missing.model }
    }
}

// The agent action confirmation sheet over a fixture home, for
// scripts/screenshots.sh: a configuration edit of an existing file with the
// diff open, Claude Code's command with its line open, Zed's step in the
// client; and the AI client icons at 20, 26, 28 and 30.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Window {
    id: window
    // edit, command, inClient or icons.
    property string scene: "edit"
    width: 760
    height: 640
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    AgentSheetWorld { id: world }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = find(item.children[i], name)
            if (found) return found
        }
        return null
    }

    Item {
        anchors.fill: parent
        visible: window.scene !== "icons"
        ConfirmAgentActionSheet {
            id: sheet
            agents: world.agents
        }
        Component.onCompleted: {
            if (window.scene === "icons") return
            if (window.scene === "edit") {
                var text = "{\n  \"mcpServers\": {\n    \"github\": {\n      \"command\": \"npx\",\n"
                         + "      \"args\": [\"-y\", \"@modelcontextprotocol/server-github\"]\n    }\n  },\n"
                for (var i = 0; i < 14; ++i) text += "  \"setting" + i + "\": " + i + ",\n"
                text += "  \"theme\": \"dark\"\n}\n"
                world.write("home/.codeium/windsurf/mcp_config.json", text)
                world.request("windsurf", true)
            } else if (window.scene === "command") {
                world.request("claudeCode", true)
            } else {
                world.write("config/zed/settings.json", "{\"context_servers\":{\"velmora\":{}}}")
                world.request("zed", false)
            }
            Qt.callLater(function() {
                var name = window.scene === "edit" ? "showChange" : "showCommand"
                var disclosure = find(sheet.contentItem, name)
                if (disclosure && window.scene !== "inClient") disclosure.open = true
            })
        }
    }

    Column {
        visible: window.scene === "icons"
        x: 24
        y: 24
        spacing: 18
        Repeater {
            model: [20, 26, 28, 30]
            Row {
                readonly property real iconSize: modelData
                spacing: 14
                Text {
                    width: 40
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.iconSize
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
                Repeater {
                    model: ["claudeDesktop", "claudeCode", "cursor", "vscode", "codex", "raycast", "windsurf", "zed"]
                    AgentClientIcon { client: modelData; size: parent.iconSize }
                }
                AgentClientIcon {
                    client: "cursor"
                    appURL: world.installApp("cursor", world.iconImage("#3b7bff"))
                    size: parent.iconSize
                }
            }
        }
    }
}

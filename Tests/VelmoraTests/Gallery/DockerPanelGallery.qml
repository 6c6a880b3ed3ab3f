// The Docker card for scripts/screenshots.sh: "running" (the meter measuring
// after a cleanup over the four parts), "states" (the card of every engine
// state but running, one under another), "others" (no Docker image, two other
// engines) and "explain" (the explain panel of the volumes part).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Explain
import Velmora.Features.DevCaches
import VelmoraFakes

Window {
    id: window
    property string scene: "running"
    width: 860
    height: scene === "states" ? 1400 : scene === "explain" ? 300 : 560
    color: Theme.colors.page

    DockerPanelWorld { id: world }

    Component.onCompleted: Motion.freeze(0)

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16
        visible: window.scene !== "explain"
        Repeater {
            model: window.scene === "states" ? ["daemonDown", "cannotStart", "otherEngine", "noBreakdown", "notInstalled"]
                 : window.scene === "others" ? ["others"] : window.scene === "running" ? ["running"] : []
            delegate: DockerPanelContent {
                required property string modelData
                width: parent.width
                binding: world.panel(modelData)
            }
        }
    }
    Row {
        x: 20
        y: 20
        spacing: 16
        visible: window.scene === "explain"
        DockerPartExplainPanel {
            path: "docker://volumes"
            command: ({ does: "Runs docker volume prune: removes every volume no container uses.",
                        command: "/usr/bin/docker volume prune -a -f" })
        }
        DockerPartExplainPanel { path: "docker://build-cache" }
    }
}

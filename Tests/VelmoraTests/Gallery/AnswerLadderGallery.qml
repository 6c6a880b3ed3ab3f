// The answer ladder and the API key sheet for scripts/screenshots.sh: the
// ladder full and compact (the Linux state and one with every rung ready,
// the key rung highlighted), the banner, and the key sheet with no key, a
// stored key, the subscription-token notice and an error; the setup popover
// under the macOS words with its free-space figure.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.AgentAccess
import VelmoraFakes

Window {
    id: window
    // ladder, noKey, stored, token, error or setup.
    property string scene: "ladder"
    width: 760
    height: 560
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    KeySheetWorld { id: world }

    Column {
        visible: window.scene === "ladder"
        x: 24
        y: 24
        spacing: 22
        LadderSteps { steps: world.steps("deviceNotEligible", false, false, true, false) }
        LadderSteps { steps: world.steps("available", true, true, true, false); highlight: 4 }
        LadderSteps { compact: true; steps: world.steps("deviceNotEligible", false, false, true, false) }
        LadderSteps { compact: true; steps: world.steps("available", true, true, true, false); highlight: 4 }
        LeavesMacBanner { width: 600; text: "This question and the tool results leave your computer" }
    }

    Item {
        visible: window.scene === "setup"
        anchors.fill: parent
        LadderSteps {
            id: macLadder
            x: 24
            y: 24
            setupEnvironment: world
            steps: world.steps("modelNotReady", false, false, false, true)
        }
    }

    APIKeySheet {
        id: sheet
        visible: ["noKey", "stored", "token", "error"].indexOf(window.scene) >= 0
        x: 24
        y: 24
        width: 440
        settings: world.settings
    }

    Timer {
        interval: 50
        running: true
        onTriggered: {
            if (window.scene === "stored") {
                world.storeAndRestart(world.keyOf(40), true)
            } else if (window.scene === "token") {
                world.storeAndRestart("sk-ant-oat01-" + "b".repeat(40), false)
            } else if (window.scene === "error") {
                world.failWith(-2)
                sheet.model.save(world.keyOf(40))
            } else if (window.scene === "setup") {
                world.setMacWords(true)
                world.setFreeBytes(48300000000)
                macLadder.setupPopoverItem.parent = macLadder
                macLadder.setupPopoverItem.y = 40
                macLadder.setupPopoverItem.state = "modelNotReady"
                macLadder.setupPopoverItem.open()
            }
        }
    }
}

// The boot screen: a loader while the index opens, the estimate of the
// one-time update, and when the boot stops short what went wrong, that
// nothing was changed, and Retry (also on Return). Given the command list,
// the primary menu's button sits in the top right corner, as in the
// toolbar of the main content, so Quit and Report a Problem are at hand.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Shell

Rectangle {
    id: root
    property IndexBoot boot: null
    // The application's command list (AppCommands); no menu without it.
    property AppCommands commands: null
    readonly property string phase: boot ? (boot.phaseName || "opening") : "opening"
    readonly property bool stopped: phase === "needsSpace" || phase === "failed"
    // Redrawn every 15 seconds while the update runs.
    property double lineClock: Date.now()
    color: Theme.colors.page
    focus: true

    function retry() { if (root.boot) root.boot.start() }

    Keys.onReturnPressed: if (root.stopped) root.retry()
    Keys.onEnterPressed: if (root.stopped) root.retry()

    PrimaryMenuButton {
        objectName: "bootMenuButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 12
        anchors.rightMargin: 18
        visible: root.commands !== null
        commands: root.commands
    }

    Timer {
        interval: 15000
        repeat: true
        running: root.phase === "updating"
        onTriggered: root.lineClock = Date.now()
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(420, root.width - 80)
        spacing: 16

        // The mark: the large loader while working, the still mark dimmed once stopped.
        Item {
            objectName: "bootMark"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            LedgerLoader {
                objectName: "bootLoader"
                anchors.centerIn: parent
                visible: !root.stopped
                size: "large"
                label: qsTr("Updating your index")
            }
            LedgerMark {
                objectName: "bootStillMark"
                anchors.fill: parent
                visible: root.stopped
                opacity: 0.5
                preset: "final"
                Accessible.role: Accessible.Graphic
                Accessible.name: "Velmora"
            }
        }

        Column {
            visible: root.phase === "updating"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                objectName: "updateTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Updating your index"
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "updateLine"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: root.boot && root.phase === "updating"
                      ? IndexBootScreen.updateLine(root.boot.estimatedSeconds, root.boot.updateStartedAtMs, root.lineClock)
                      : ""
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }

        Column {
            visible: root.stopped
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text {
                    objectName: "bootHeadline"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.phase === "needsSpace" ? qsTr("Not enough free space") : qsTr("Couldn't open your index")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                InfoButton {
                    objectName: "bootInfo"
                    anchors.verticalCenter: parent.verticalCenter
                    help: qsTr("More info")
                    title: root.phase === "failed" ? qsTr("Details") : ""
                    paragraphs: root.phase === "needsSpace"
                        ? [qsTr("Velmora updates its index once after this upgrade. The update writes a new copy of the path index before it frees the old one, so it needs room on this disk for a while."),
                           qsTr("Free up some space (empty the Trash, for example), then Retry. Nothing has been changed yet.")]
                        : [root.boot ? root.boot.detail : "",
                           qsTr("Another Velmora process may be using it. Your index was not changed; Retry opens it again.")]
                }
            }
            Text {
                objectName: "bootLine"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: root.phase === "needsSpace" && root.boot
                      ? IndexBootScreen.spaceLine(root.boot.requiredBytes, root.boot.availableBytes)
                      : "Nothing was changed. Try again in a moment."
                color: Theme.colors.fg2
                font: Theme.fonts.body
            }
        }

        PrimaryButton {
            objectName: "retryButton"
            visible: root.stopped
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Retry")
            onClicked: root.retry()
        }
    }
}

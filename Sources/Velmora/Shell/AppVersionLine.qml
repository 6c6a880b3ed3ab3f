// The version line at the foot of the sidebar: "Velmora <version>", and a
// quiet control that checks for updates, with the outcome beside the version
// until the pointer leaves. Disabled in builds that cannot update themselves.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Services
import Velmora.Shell

Item {
    id: line
    property UpdaterController updater: UpdaterController
    readonly property string version: UpdateTexts.version
    readonly property bool hovering: hover.hovered
    // From the user's click until the pointer leaves the line.
    property bool asked: false
    readonly property var note: ShellRules.versionNote(updater.isAvailable, updater.phase, asked, hovering)  // untyped: a JavaScript object, or null for none
    readonly property alias button: button

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    onHoveringChanged: if (!hovering) asked = false

    // On the wrapper, so that the disabled line still shows its tooltip.
    HoverHandler { id: hover }
    ToolTip.visible: hovering
    ToolTip.delay: 600
    readonly property string help: updater.isAvailable ? qsTr("Check for updates") : qsTr("Version %1").arg(version)
    ToolTip.text: help

    AbstractButton {
        id: button
        objectName: "versionButton"
        anchors.fill: parent
        enabled: line.updater.isAvailable
        padding: 0
        Accessible.name: qsTr("Velmora version %1. Check for updates").arg(line.version)
        onClicked: {
            line.asked = true
            line.updater.checkInBackground()
        }
        contentItem: versionRow
        Row {
            id: versionRow
            spacing: 5
            Text {
                objectName: "versionText"
                text: qsTr("Velmora %1").arg(line.version)
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 11
            }
            Text {
                id: noteText
                objectName: "versionNote"
                // The last note stays while it fades out.
                property string shown: ""
                property string tint: "fg3"
                text: shown
                textFormat: Text.PlainText
                color: Theme.colors[tint]
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
                opacity: line.note ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                Connections {
                    target: line
                    function onNoteChanged() { noteText.follow() }
                }
                function follow() {
                    if (!line.note) return
                    shown = line.note.text
                    tint = line.note.tint
                }
                Component.onCompleted: follow()
            }
        }
        background: Item {}
    }
}

// What one part of Docker's disk image is and what cleaning it does, 340
// wide: the kind's label, the described clean command (what it does, what
// comes back, the command line) when the host found one, and a close button.
// `command` is a map of does, afterwards and command, empty for none.
import QtQuick
import QtQuick.Layouts
import Velmora
import QtQuick.Controls.Basic

Rectangle {
    id: panel
    property string kindLabel: ""
    property var command: ({})
    readonly property bool hasCommand: command !== undefined && command !== null && (command.does || "") !== ""
    signal closeRequested()

    implicitWidth: 340
    width: 340
    implicitHeight: column.implicitHeight + 32
    color: Theme.colors.elevated

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: qsTr("DOCKER")
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.9
                }
                Text {
                    objectName: "dockerKindLabel"
                    Layout.fillWidth: true
                    text: panel.kindLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
            IconButton {
                objectName: "dockerPanelClose"
                Layout.alignment: Qt.AlignTop
                symbol: "xmark"
                Accessible.name: qsTr("Close")
                onClicked: panel.closeRequested()
            }
        }
        Text {
            objectName: "dockerDoes"
            visible: panel.hasCommand
            Layout.fillWidth: true
            text: panel.hasCommand ? panel.command.does : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Text {
            objectName: "dockerAfterwards"
            visible: panel.hasCommand && (panel.command.afterwards || "") !== ""
            Layout.fillWidth: true
            text: visible ? panel.command.afterwards : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
        Rectangle {
            objectName: "dockerCommandBox"
            visible: panel.hasCommand && (panel.command.command || "") !== ""
            Layout.fillWidth: true
            implicitHeight: commandText.implicitHeight + 10
            radius: 6
            color: Theme.colors.codeBackground
            TextEdit {
                id: commandText
                x: 8
                y: 5
                width: parent.width - 16
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
                text: parent.visible ? panel.command.command : ""
                color: Theme.colors.code
                font.family: Theme.fonts.mono.family
                font.pixelSize: 10
            }
        }
    }
}

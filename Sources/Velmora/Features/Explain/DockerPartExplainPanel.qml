// What one part of Docker's disk image is and what cleaning it does, 340
// wide: the part's label with its tier pill and a close button, where it
// lives, the described clean command (what it does, the command line,
// selectable) when the host found one, and what cleaning it loses, in the
// danger colour for volumes. `path` is the part's stored path
// ("docker://volumes"); `command` a map of does and command, empty for none.
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Features.Explain
import QtQuick.Controls.Basic

Rectangle {
    id: panel
    property string path: ""
    property string kindLabel: ""
    property var command: ({})  // untyped: a JavaScript object
    readonly property var figures: DockerPartTexts.partExplain(path)  // untyped: a JavaScript object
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
            Text {
                objectName: "dockerKindLabel"
                text: panel.figures.known ? panel.figures.label : panel.kindLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Pill {
                objectName: "dockerTier"
                visible: panel.figures.known === true
                text: visible ? panel.figures.pill.text : ""
                tone: visible ? panel.figures.pill.tone : "grey"
            }
            Item { Layout.fillWidth: true; height: 1 }
            IconButton {
                objectName: "dockerPanelClose"
                symbol: "xmark"
                Accessible.name: qsTr("Close")
                onClicked: panel.closeRequested()
            }
        }
        Text {
            objectName: "dockerPlace"
            Layout.fillWidth: true
            text: qsTr("Inside Docker Desktop's disk image")
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
        Text {
            objectName: "dockerDoes"
            visible: panel.hasCommand
            Layout.fillWidth: true
            text: panel.hasCommand ? panel.command.does : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        CommandBox {
            objectName: "dockerCommandBox"
            visible: panel.hasCommand && (panel.command.command || "") !== ""
            Layout.fillWidth: true
            text: visible ? panel.command.command : ""
        }
        Text {
            objectName: "dockerConsequence"
            visible: panel.figures.known === true
            Layout.fillWidth: true
            text: visible ? panel.figures.consequence : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors[visible ? panel.figures.consequenceColor : "fg2"]
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}

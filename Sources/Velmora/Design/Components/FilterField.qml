// The filter field at the head of an item list: the funnel, a plain one-line
// input with the owner's placeholder, and while it holds any text (blanks
// too) a clear button. 30 high, at least 200 wide and as wide as its layout
// offers; a 2-point accent border while it has the focus, else 1 point in
// the line colour. It only edits `text`; the owner filters with it (to follow
// the owner's value after an edit, the owner sets it with a Binding).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Rectangle {
    id: field
    objectName: "unusedFilterField"
    property string placeholder
    property string text
    readonly property bool focused: input.activeFocus
    readonly property alias input: input

    implicitWidth: 200
    implicitHeight: 30
    height: 30
    Layout.minimumWidth: 200
    Layout.fillWidth: true
    Layout.preferredHeight: 30
    radius: 9
    color: Theme.colors.card
    border.width: focused ? 2 : 1
    border.color: focused ? Theme.colors.accent : Theme.colors.line

    Row {
        id: row
        x: 10
        width: field.width - 20
        height: field.height
        spacing: 6
        Image {
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 11; sourceSize.height: 11
            source: SymbolImage.source("line.3.horizontal.decrease", Theme.colors.fg3)
        }
        TextInput {
            id: input
            objectName: "filterInput"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 11 - 6 - (clear.visible ? clear.width + 6 : 0)
            clip: true
            text: field.text
            onTextEdited: field.text = text
            color: Theme.colors.fg
            selectionColor: Theme.colors.accentSoft
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
            selectByMouse: true
            Text {
                objectName: "filterPlaceholder"
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text === ""
                text: field.placeholder
                textFormat: Text.PlainText
                color: Theme.colors.fg3
                font: input.font
            }
        }
        AbstractButton {
            id: clear
            objectName: "filterClear"
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text !== ""
            width: 16
            height: 16
            focusPolicy: Qt.NoFocus
            contentItem: Image {
                sourceSize.width: 13; sourceSize.height: 13
                source: SymbolImage.source("xmark.circle.fill", Theme.colors.fg3)
                fillMode: Image.Pad
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Clear filter")
            ToolTip.delay: 600
            Accessible.name: qsTr("Clear filter")
            onClicked: field.text = ""
        }
    }
}

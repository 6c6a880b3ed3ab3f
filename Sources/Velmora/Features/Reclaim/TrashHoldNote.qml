// Bytes of a run that keep using the disk until the Trash is emptied, with
// an "Open Trash" button when the caller gives the action.
import QtQuick
import Velmora.Design

Item {
    id: note
    property string text: ""
    // A function without arguments, or null for no button.
    property var openTrash: null  // untyped: a function without arguments, or null
    implicitHeight: Math.max(26, line.implicitHeight)
    implicitWidth: 400

    Image {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        source: SymbolImage.source("trash", Theme.colors.fg3)
        sourceSize.width: 12
        sourceSize.height: 12
    }
    Text {
        id: line
        objectName: "trashHoldText"
        anchors.left: mark.right
        anchors.leftMargin: 8
        anchors.right: button.visible ? button.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: note.text
        textFormat: Text.PlainText
        color: Theme.colors.fg2
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    SecondaryButton {
        id: button
        objectName: "openTrash"
        visible: note.openTrash !== null && note.openTrash !== undefined
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Open Trash")
        buttonHeight: 26
        sidePadding: 10
        onClicked: {
            const open = note.openTrash
            open()
        }
    }
}

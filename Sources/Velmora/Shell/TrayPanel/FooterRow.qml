// One command row of the tray panel's footer: a symbol in a 16-wide box, the
// title, and the note or key at the row's end; 28 high with a hover fill.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

RowButton {
    id: row
    property string title: ""
    property string systemImage: ""
    property string shortcut: ""
    property string tip: ""

    cornerRadius: 6
    hoverFill: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, 0.8 * Theme.colors.fill.a)
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: title
    ToolTip.visible: tip !== "" && rowHovered && !Motion.frozen
    ToolTip.text: tip
    ToolTip.delay: 600

    Item {
        width: row.width
        height: 28
        Image {
            id: icon
            x: 8
            width: 16
            anchors.verticalCenter: parent.verticalCenter
            fillMode: Image.Pad
            sourceSize.width: 12; sourceSize.height: 12
            source: SymbolImage.source(row.systemImage, Theme.colors.fg2)
        }
        Text {
            anchors.left: icon.right
            anchors.leftMargin: 9
            anchors.right: note.left
            anchors.rightMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        Text {
            id: note
            objectName: "rowNote"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: row.shortcut !== ""
            text: row.shortcut
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
}

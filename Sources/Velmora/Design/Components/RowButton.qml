// A whole list row made clickable: a hover fill behind the row's content,
// 0.85 opacity while pressed, and rowHovered for the content to follow.
import QtQuick
import Velmora.Design
import QtQuick.Controls.Basic

AbstractButton {
    id: control
    property real cornerRadius: 0
    property color hoverFill: Theme.colors.rowHover
    // True while the pointer is over this row; the row's content reads it.
    readonly property bool rowHovered: hover.hovered
    default property alias content: holder.data

    hoverEnabled: true
    opacity: pressed ? 0.85 : 1
    padding: 0
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    HoverHandler { id: hover }
    FocusRing { shown: control.visualFocus; controlRadius: control.cornerRadius; inset: true }

    background: Rectangle {
        objectName: "rowFill"
        radius: control.cornerRadius
        color: control.rowHovered ? control.hoverFill : "transparent"
    }
    contentItem: holder
    // Declared outside contentItem, so that content can alias its children.
    Item { id: holder }
}

// The row-hover fill: the rows inside it sit on the theme's row-hover colour
// while the pointer is over them, on nothing otherwise.
import QtQuick
import Velmora.Design

Rectangle {
    readonly property bool hovering: hover.hovered
    color: hovering ? Theme.colors.rowHover : "transparent"

    HoverHandler { id: hover }
}

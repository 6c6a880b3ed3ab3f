// One entry of a RowList: the hairline above it (not for the first), then
// its content with 7 pt above and below and 4 pt at the sides on the
// row-hover fill. Content items take `width: parent.width`.
import QtQuick
import Velmora.Design

Column {
    id: entry
    property bool first: false
    default property alias content: holder.data
    readonly property alias hovering: tint.hovering

    width: parent ? parent.width : implicitWidth

    Hairline {
        objectName: "rowSeparator"
        visible: !entry.first
        width: entry.width
    }
    HoverTint {
        id: tint
        objectName: "rowTint"
        width: entry.width
        height: holder.childrenRect.height + 14
        Item {
            id: holder
            x: 4
            y: 7
            width: tint.width - 8
            height: childrenRect.height
        }
    }
}

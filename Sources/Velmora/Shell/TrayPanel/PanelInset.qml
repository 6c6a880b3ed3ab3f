// One section of the tray panel, inset 14 across and 12 down.
import QtQuick

Item {
    id: inset
    default property alias content: holder.data
    implicitHeight: holder.childrenRect.height + 24
    height: implicitHeight
    Item {
        id: holder
        x: 14
        y: 12
        width: inset.width - 28
        height: childrenRect.height
    }
}

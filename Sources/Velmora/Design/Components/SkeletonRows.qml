// Placeholder rows of grey bars in the shape of the rows to come; no motion.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Column {
    id: rows
    property int count: 0
    readonly property var widths: [320, 260, 300, 220]  // untyped: a JavaScript array

    Accessible.ignored: true

    Repeater {
        model: Math.max(0, rows.count)
        Item {
            required property int index
            objectName: "skeletonRow"
            width: rows.width
            implicitWidth: 14 + 8 + middle.width + 8 + 56
            height: 26
            readonly property real middleMax: rows.widths[index % 4]
            Rectangle { x: 0; y: 8; width: 14; height: 10; radius: 3; color: Theme.colors.line }
            Rectangle {
                id: middle
                objectName: "skeletonBar"
                x: 22; y: 8; height: 10; radius: 3; color: Theme.colors.line
                width: Math.max(0, Math.min(parent.middleMax, parent.width - 22 - 8 - 56 - 8))
            }
            Rectangle { x: parent.width - 56; y: 8; width: 56; height: 10; radius: 3; color: Theme.colors.line }
        }
    }
}

// The scan's bytes split into inside and outside the committed range: the
// inside part in the accent colour, the outside part in the split bar's
// outside colour, 2 points apart when both hold bytes.
import QtQuick
import Velmora

Item {
    id: bar
    objectName: "rangeSplitBar"
    property real inside: 0
    property real outside: 0
    readonly property real total: Math.max(0, inside) + Math.max(0, outside)
    readonly property bool gap: inside > 0 && outside > 0
    readonly property real insideWidth: total > 0 ? (width - (gap ? 2 : 0)) * Math.max(0, inside) / total : 0
    implicitHeight: 12
    height: implicitHeight

    Rectangle {
        objectName: "outsidePart"
        anchors.fill: parent
        radius: 6
        color: "#3A3A44"
    }
    Rectangle {
        objectName: "insidePart"
        visible: bar.insideWidth > 0
        width: bar.insideWidth
        height: parent.height
        radius: 6
        color: Theme.colors.accent
    }
    Rectangle {
        visible: bar.gap
        x: bar.insideWidth
        width: 2
        height: parent.height
        color: Theme.colors.card
    }
}

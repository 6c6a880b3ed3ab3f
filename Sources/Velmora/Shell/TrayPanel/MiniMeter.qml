// A 4-high share bar: the track over the full width and, from its leading
// edge, the bar as wide as the rules give (none, or at least 4).
import QtQuick
import Velmora.Design

Item {
    id: meter
    property real barWidth: 0
    property color fill: Theme.colors.brand
    implicitHeight: 4
    height: 4

    Rectangle {
        objectName: "miniTrack"
        anchors.fill: parent
        radius: 2
        color: Qt.rgba(Theme.colors.fill.r, Theme.colors.fill.g, Theme.colors.fill.b, 0.7 * Theme.colors.fill.a)
    }
    Rectangle {
        objectName: "miniBar"
        visible: meter.barWidth > 0
        width: meter.barWidth
        height: parent.height
        radius: 2
        color: meter.fill
    }
}

// Behind the scan progress card: the card colour, a brand glow from the
// middle of the top edge over 360 points, and a strong 1-point border.
import QtQuick
import Velmora.Design

Item {
    id: background
    readonly property real radius: 14

    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: Theme.colors.card
    }
    RadialGlow {
        anchors.fill: parent
        color: Theme.colors.brand
        strength: 0.10
        reach: 360
        centre: Qt.point(width / 2, 0)
        cornerRadius: background.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
}

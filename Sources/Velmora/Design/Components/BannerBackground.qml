// The accent background of a banner (the Overview's hero at 1 GB or more safe
// to reclaim, Quick Clean's selection): the card colour, a glow of accentA
// from the middle of the trailing edge over 420 points, and over both a
// border of accentB at 30 %.
import QtQuick
import Velmora.Design

Item {
    id: banner
    readonly property real radius: 14

    Rectangle {
        anchors.fill: parent
        radius: banner.radius
        color: Theme.colors.card
    }
    RadialGlow {
        objectName: "bannerGlow"
        anchors.fill: parent
        color: Theme.colors.accentA
        strength: 0.28
        reach: 420
        centre: Qt.point(width, height / 2)
        cornerRadius: banner.radius
    }
    Rectangle {
        objectName: "bannerBorder"
        anchors.fill: parent
        radius: banner.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.30)
    }
}

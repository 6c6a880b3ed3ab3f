// A scan's progress as a capsule: the track in the fill colour and, from the
// leading edge, the accent gradient as wide as the fraction (never narrower
// than the height; none at 0).
import QtQuick
import Velmora.Design

Item {
    id: bar
    property real fraction: 0
    implicitHeight: 6
    readonly property real clamped: isFinite(fraction) ? Math.min(1, Math.max(0, fraction)) : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.colors.fill
    }
    GradientFill {
        objectName: "progressFill"
        visible: bar.fraction > 0
        height: parent.height
        width: Math.max(parent.height, parent.width * bar.clamped)
        radius: height / 2
        start: Qt.point(0, 0.5)
        end: Qt.point(1, 0.5)
        colors: [Theme.colors.accentA, Theme.colors.accentB]
    }
}

// How full the shown disk is: an 8-point capsule track and, from the leading
// edge, the accent gradient as wide as the used fraction (never under 6
// points). One accessible element: "Disk 42 percent used".
import QtQuick
import Velmora.Design
import Velmora.Features.Overview

Item {
    id: bar
    property real fraction: 0
    implicitHeight: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: DiskUsageRules.accessibleName(fraction)

    Rectangle {
        objectName: "usageTrack"
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.07)
    }
    GradientFill {
        objectName: "usageFill"
        height: parent.height
        width: DiskUsageRules.fill(bar.fraction, bar.width)
        radius: height / 2
        start: Qt.point(0, 0.5)
        end: Qt.point(1, 0.5)
        colors: [Theme.colors.accentA, Theme.colors.accentB]
    }
}

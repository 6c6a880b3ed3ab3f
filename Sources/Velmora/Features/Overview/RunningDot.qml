// The running stage's dot: an accent core over a halo that swells and fades
// and back every 0.8 s on the motion clock; still (small, at 0.8) when not
// animated.
import QtQuick
import Velmora.Design

Item {
    id: dot
    property bool animated: true
    // When the dot came on screen, on the motion clock.
    property real born: 0
    Component.onCompleted: born = Motion.now
    // 0 small and bright ... 1 large and faint, eased in and out.
    readonly property real breath: {
        if (!animated) return 0
        const t = Math.max(0, Motion.now - born) / 0.8
        const leg = t % 2 < 1 ? t % 1 : 1 - t % 1
        return leg < 0.5 ? 2 * leg * leg : 1 - Math.pow(-2 * leg + 2, 2) / 2
    }
    implicitWidth: 12
    implicitHeight: 12
    MotionHold { running: dot.animated }

    Rectangle {
        objectName: "halo"
        anchors.centerIn: parent
        width: 12
        height: 12
        radius: 6
        color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.30)
        scale: 0.55 + 0.45 * dot.breath
        opacity: 0.8 - 0.6 * dot.breath
    }
    GradientFill {
        anchors.centerIn: parent
        width: 7
        height: 7
        radius: 3.5
        start: Qt.point(0, 0)
        end: Qt.point(1, 1)
        colors: [Theme.colors.accentA, Theme.colors.accentB]
    }
}

// The scan's determinate mark: one tile lit per finished phase, the next
// breathing while loading, each change animated from the shared clock.
// reduceMotionOverride, when set, replaces the desktop's setting.
import QtQuick
import Velmora.Design

LedgerProgressCanvas {
    id: mark
    property real size: 28
    property var reduceMotionOverride: undefined  // untyped: a bool, or undefined to follow the system
    time: Motion.now
    reduceMotion: reduceMotionOverride === undefined ? Motion.reduceMotion : reduceMotionOverride
    width: size
    height: size
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Scan progress")
    Accessible.description: accessibleValue

    // A change of phase, the next tile breathing while work goes on, and
    // until the last phase: its change starts from a time the clock keeps current.
    MotionHold { running: mark.running || mark.phaseIndex < 5 }
}

// The skeleton placeholder: a rounded block with a highlight sweeping across
// it every 1.6 s; still with reduce motion. Hidden from accessibility.
import QtQuick
import Velmora.Design

ShimmerCanvas {
    time: Motion.now
    reduceMotion: Motion.reduceMotion
    cornerRadius: 4
    implicitHeight: 12
    Accessible.ignored: true

    MotionHold { running: !Motion.reduceMotion }
}

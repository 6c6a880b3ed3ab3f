// The time an illustration is drawn at, in seconds, for the drawings inside
// it to read (`time`): the pinned time when one is set (IllustrationTime.pinned),
// the settled end (+infinity) under reduce motion, else a run on the motion
// clock from 0: wrapping around `duration` when `loop` is on, otherwise until
// `duration` has passed, after which it is settled and reads no clock. A new
// `replay` value starts the run again from 0.
import QtQuick
import Velmora.Design

Item {
    id: clock
    property real duration: 1
    property var replay: null  // untyped: any value; each change starts the run again
    property bool loop: false
    property bool reduceMotion: Motion.reduceMotion
    property real start: 0
    property bool running: false
    readonly property real time: {
        if (!isNaN(IllustrationTime.pinned)) return IllustrationTime.pinned
        if (clock.reduceMotion || !clock.running) return Infinity
        return IllustrationTime.timeAt(NaN, false, true, clock.start, Motion.now, clock.duration, clock.loop)
    }

    function restart() {
        start = Motion.now
        running = true
    }
    onReplayChanged: restart()
    Component.onCompleted: restart()

    MotionHold { running: clock.running && !clock.reduceMotion && isNaN(IllustrationTime.pinned) }

    // A one-shot run settles once its duration has passed.
    Connections {
        target: Motion
        enabled: clock.running && !clock.loop && isNaN(IllustrationTime.pinned) && !clock.reduceMotion
        function onNowChanged() {
            if (Motion.now - clock.start >= clock.duration) clock.running = false
        }
    }
}

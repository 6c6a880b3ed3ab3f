// The clock of a What's New drawing, for the drawing inside it to read
// (`time`, seconds): a pinned time (IllustrationTime.pinned) wins, a pin that
// is not finite showing the rest pose; under reduce motion (the desktop's or
// WhatsNewMotion's) the rest pose; otherwise the seconds on the motion clock
// since the clock was first shown, up to the stop (the first rest pose at or
// after 20 s), where it stays and reads the clock no more. Switching reduce
// motion on and off keeps the start and a finished run.
import QtQuick
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: clock
    default property alias content: drawing.data
    property real entrance: 0
    property real period: 4
    property real restLoop: 0
    property bool reduceMotion: Motion.reduceMotion || WhatsNewMotion.whatsNewReduceMotion
    property real start: NaN
    property bool running: true
    readonly property real rest: entrance + restLoop
    readonly property real stop: ArtFrames.stopTime(entrance, period, restLoop)
    readonly property bool pinned: !isNaN(IllustrationTime.pinned)
    // Whether the time follows the motion clock now.
    readonly property bool readsClock: !pinned && !reduceMotion && running
    readonly property real time: {
        if (clock.pinned)
            return ArtFrames.clockTime(entrance, period, restLoop, IllustrationTime.pinned, false, false, 0, 0)
        if (clock.reduceMotion || !clock.running)
            return ArtFrames.clockTime(entrance, period, restLoop, NaN, clock.reduceMotion, false, 0, 0)
        return ArtFrames.clockTime(entrance, period, restLoop, NaN, false, true, clock.start, Motion.now)
    }
    width: 520
    height: 240

    Component.onCompleted: start = Motion.now
    MotionHold { running: clock.readsClock }

    Connections {
        target: Motion
        enabled: clock.readsClock
        function onNowChanged() {
            if (Motion.now - clock.start >= clock.stop) clock.running = false
        }
    }

    Item { id: drawing; anchors.fill: parent }
}

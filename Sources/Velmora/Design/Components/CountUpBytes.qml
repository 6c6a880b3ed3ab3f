// A byte figure that rolls up from zero to its count when it first appears
// inside the Overview's cascade (0 B for a quarter of a second, then a 0.9 s
// ease-out), and glides to a new count whenever it changes (0.6 s, from the
// number shown at that moment). Outside the cascade or under reduce motion
// the final figure shows at once, and later changes jump under reduce
// motion. Every frame is a function of the motion clock; assistive tools
// read only the final figure.
import QtQuick
import Velmora.Design

Text {
    id: figure
    property double bytes: 0
    // Read once, when the figure first appears.
    property bool cascading: false
    property bool reduceMotion: Motion.reduceMotion
    // The roll in progress: {from, to, start, delay, duration}; none until it appears.
    property var roll: null  // untyped: a JavaScript object, or null
    readonly property double shown: roll === null ? (cascading && !reduceMotion ? 0 : bytes)
        : CountUp.shownAt(roll.from, roll.to, roll.start, roll.delay, roll.duration, Motion.now)

    text: CountUp.tickerText(shown, bytes)
    textFormat: Text.PlainText
    Accessible.name: Format.bytes(bytes)

    Component.onCompleted: {
        cascading = OverviewCascade.active
        roll = cascading && !reduceMotion
            ? { from: 0, to: bytes, start: Motion.now, delay: 0.25, duration: 0.9 }
            : { from: bytes, to: bytes, start: Motion.now, delay: 0, duration: 0 }
    }
    onBytesChanged: {
        if (roll === null) return
        roll = { from: shown, to: bytes, start: Motion.now, delay: 0, duration: reduceMotion ? 0 : 0.6 }
    }

    // Until the roll in progress has ended.
    MotionHold { running: figure.roll !== null && Motion.now < figure.roll.start + figure.roll.delay + figure.roll.duration }
}

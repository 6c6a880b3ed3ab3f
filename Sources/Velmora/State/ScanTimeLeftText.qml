// The running scan's time left, redrawn once a second; a single space when
// there is no estimate, so its line keeps its height. Font and colour come
// from the caller.
import QtQuick
import Velmora.Design
import Velmora.State

Text {
    id: timeLeft
    property bool running: false
    property bool shortForm: true
    property VelmoraAppState state: null
    property int tick: 0
    // Recomputed at each tick (and when the shared clock is moved by hand).
    readonly property var seconds: {  // untyped: a number of seconds, or undefined while unknown
        timeLeft.tick
        return running && state && state.liveScan ? state.liveScan.timeLeftAt(Motion.now) : undefined
    }
    text: seconds === undefined || seconds === null ? " "
        : (shortForm ? ScanTimeFormat.shortForm(seconds) : ScanTimeFormat.longForm(seconds))
    textFormat: Text.PlainText
    font.family: Theme.fonts.kpi.family

    Timer {
        interval: 1000
        repeat: true
        running: timeLeft.visible && timeLeft.running
        onTriggered: timeLeft.tick += 1
    }
}

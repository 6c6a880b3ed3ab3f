// The launch animation on the frozen shared clock: its frames, the dot grid,
// skipping by key and click, Ctrl shortcuts passing through, reduce motion
// and the once-per-run gate.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 800
    height: 600

    property int finishedCount: 0
    property int passedKeys: 0
    property int lastPassedKey: 0

    Item {
        id: host
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => { root.passedKeys += 1; root.lastPassedKey = event.key }
    }

    Component {
        id: splashComponent
        SplashView {
            anchors.fill: parent
            onFinished: root.finishedCount += 1
        }
    }
    Component {
        id: gateComponent
        SplashGate {
            anchors.fill: parent
            Rectangle { objectName: "content"; anchors.fill: parent; color: "grey" }
        }
    }
    SplashMark { id: frames; width: 10; height: 10 }
    SplashBackground { id: stage; width: 10; height: 10 }

    TestCase {
        name: "Splash"
        when: windowShown

        function init() {
            Motion.freeze(100)
            Motion.reduceMotion = false
            root.finishedCount = 0
            root.passedKeys = 0
            SplashGateState.resetForTesting()
        }

        function makeSplash(props) {
            var splash = createTemporaryObject(splashComponent, host, props || {})
            verify(splash)
            return splash
        }

        function test_frames() {
            verify(frames.framesEqual(-1, 0))
            for (var tile = 0; tile < 7; ++tile) {
                compare(frames.frameTileOpacity(0, tile), 0)
                compare(frames.frameTileScale(0, tile), 0.55)
            }
            frames.time = 0
            compare(frames.glowOpacity, 0)
            compare(frames.glowScale, 0.6)
            compare(frames.velOpacity, 0)
            compare(frames.velOffset, 8)
            compare(frames.markScale, 1)
            // At 1.0 s the mark is built and the glow is full; the words have not begun.
            frames.time = 1.0
            compare(frames.frameTileOpacity(1.0, 0), 1)
            compare(frames.glowOpacity, 1)
            compare(frames.glowScale, 1)
            compare(frames.velOpacity, 0)
            compare(frames.markScale, 1)
            // The pulse rises to 1.045 and falls back to 1.
            var peak = 0
            for (var t = 1.45; t <= 1.85; t += 0.0005) peak = Math.max(peak, frames.frameMarkScale(t))
            verify(Math.abs(peak - 1.045) < 1e-4, "peak " + peak)
            verify(peak <= 1.045 + 1e-12)
            compare(frames.frameMarkScale(1.85), 1)
            // From 2.2 on the final frame: f and g gone, everything at rest.
            verify(frames.frameEqualsFinal(2.2))
            verify(frames.frameEqualsFinal(3))
            verify(!frames.frameEqualsFinal(2.1))
            compare(frames.frameTileOpacity(2.2, 5), 0)
            compare(frames.frameTileOpacity(2.2, 6), 0)
            frames.time = 2.2
            verify(frames.isFinalFrame)
            compare(frames.taglineOpacity, 1)
        }

        function test_dotGrid() {
            compare(stage.dotCount(11, 100), 0)
            compare(stage.dotCount(100, 11), 0)
            var oneColumn = stage.dotCount(11.5, 100)
            verify(oneColumn > 0)
            compare(oneColumn, 3, "one column at x = 11, the rows 33 to 77 inside the ellipse")
        }

        function test_keyAtOneSecondEndsOnce() {
            var splash = makeSplash()
            Motion.advance(1.0)
            verify(!splash.isFinished)
            keyClick(Qt.Key_A)
            compare(root.finishedCount, 1)
            compare(splash.elapsed, 2.2)
            verify(splash.frame.isFinalFrame)
            compare(root.passedKeys, 0, "a plain key is consumed")
            Motion.advance(2.0)
            compare(root.finishedCount, 1)
        }

        function test_ctrlShortcutPasses() {
            var splash = makeSplash()
            keyClick(Qt.Key_Q, Qt.ControlModifier)
            compare(root.finishedCount, 1)
            compare(root.lastPassedKey, Qt.Key_Q)
        }

        function test_clickSkips() {
            var splash = makeSplash()
            mouseClick(splash, 10, 10)
            compare(root.finishedCount, 1)
            verify(splash.skipped)
        }

        function test_endsByTime() {
            var splash = makeSplash()
            Motion.advance(2.19)
            compare(root.finishedCount, 0)
            Motion.advance(0.01)
            compare(root.finishedCount, 1)
        }

        function test_reduceMotion() {
            var splash = makeSplash({reduceMotionOverride: true})
            verify(splash.frame.isFinalFrame)
            Motion.advance(0.39)
            compare(root.finishedCount, 0)
            Motion.advance(0.01)
            compare(root.finishedCount, 1)
        }

        function test_gateOncePerRun() {
            var off = createTemporaryObject(gateComponent, host, {splashEnabled: false})
            verify(!off.showing)
            compare(off.splash, null)
            verify(!SplashGateState.hasPlayed)
            var gate = createTemporaryObject(gateComponent, host, {})
            verify(gate.showing)
            verify(gate.splash !== null)
            keyClick(Qt.Key_Escape)
            verify(SplashGateState.hasPlayed)
            verify(!gate.showing)
            tryCompare(gate, "splash", null)
            var later = createTemporaryObject(gateComponent, host, {})
            verify(!later.showing)
        }
    }
}

// The shared animation clock rests while nothing animates: a view holds it
// only while it is shown and animating (a shimmer on screen, not a hidden or
// reduced one, and a count-up only until its roll ends), and the whole main
// window over a still Overview lets it rest and draws only the frames asked of it.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Item {
    id: root
    width: 1280
    height: 820

    Component { id: toolbarComponent; ToolbarWorld {} }
    Component { id: overviewComponent; OverviewWorld {} }
    Component { id: shellComponent; ShellWorld {} }
    Component {
        id: contentComponent
        MainContentView { width: 1280; height: 820 }
    }
    Component { id: shimmerComponent; ShimmerBlock { width: 100; height: 10 } }
    Component { id: countComponent; CountUpBytes { bytes: 1000 } }
    SignalSpy { id: frames; signalName: "frameSwapped" }
    // The test's own pixel, changed to ask for one frame.
    Rectangle { id: pixel; z: 1; width: 1; height: 1; color: "white" }

    TestCase {
        name: "MotionClock"
        when: windowShown

        function cleanup() {
            Motion.reduceMotion = false
            Motion.resume()
        }

        function test_aViewHoldsTheClockOnlyWhileShownAndAnimating() {
            tryCompare(Motion, "ticking", false, 10000)
            const holds = Motion.holds
            const shimmer = createTemporaryObject(shimmerComponent, root)
            compare(Motion.holds, holds + 1)
            verify(Motion.ticking)
            shimmer.visible = false
            compare(Motion.holds, holds)
            verify(!Motion.ticking)
            shimmer.visible = true
            verify(Motion.ticking)
            // Reduced, the shimmer is still.
            Motion.reduceMotion = true
            verify(!Motion.ticking)
            Motion.reduceMotion = false
            verify(Motion.ticking)
            shimmer.destroy()
            tryCompare(Motion, "ticking", false)
            compare(Motion.holds, holds)
            // A frozen clock never ticks, held or not.
            const held = createTemporaryObject(shimmerComponent, root)
            Motion.freeze(1000)
            verify(!Motion.ticking)
            Motion.resume()
            verify(Motion.ticking)
            held.destroy()
        }

        function test_aCountUpHoldsTheClockUntilItsRollEnds() {
            tryCompare(Motion, "ticking", false, 10000)
            const figure = createTemporaryObject(countComponent, root)
            verify(!Motion.ticking, "a figure shown at once does not animate")
            figure.bytes = 5000
            verify(Motion.ticking)
            // The roll ends 0.6 s later, on the clock, and lets it rest.
            tryCompare(Motion, "ticking", false, 5000)
            compare(figure.shown, 5000)
        }

        // Started, a still clock reads the wall clock, so a view that notes
        // when its animation starts never notes a stale time.
        function test_aStillClockReadsTheWallClock() {
            tryCompare(Motion, "ticking", false, 10000)
            const first = Motion.now
            const later = Date.now() / 1000 - 978307200
            verify(Math.abs(first - later) < 1, first + " against " + later)
        }

        function test_aStillOverviewDrawsNoFrame() {
            const toolbar = createTemporaryObject(toolbarComponent, root)
            const world = createTemporaryObject(overviewComponent, root, { "world": toolbar })
            world.fill("banner")
            const shell = createTemporaryObject(shellComponent, root, { "appState": toolbar.state })
            const view = createTemporaryObject(contentComponent, root, { "appState": toolbar.state,
                                                                          "shell": shell.shell })
            waitForRendering(view)
            // The page's entrance ends, then nothing animates.
            tryCompare(Motion, "ticking", false, 10000)
            // Each time a pixel changes the window draws one frame, and a
            // still one no other: a frame asked for is drawn alone, while
            // anything still animating draws more of its own in the time the
            // asked one takes to come.
            frames.target = root.Window.window
            frames.clear()
            for (let asked = 1; asked <= 3; ++asked) {
                pixel.color = asked % 2 ? "black" : "white"
                tryVerify(function() { return frames.count >= asked }, 5000, "frame " + asked + " is drawn")
                compare(frames.count, asked, "a still window drew " + (frames.count - asked) + " frames of its own")
            }
        }
    }
}

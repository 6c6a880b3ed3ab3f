// The illustration clock on the frozen motion clock: reduce motion gives the
// settled end at once; a pinned time wins over it; a one-shot run counts up
// from 0, settles a moment after its duration and reads the clock no more; a
// new replay value starts it again; a loop wraps around its duration.
import QtQuick
import QtTest
import Velmora.Design

Item {
    id: root
    width: 200
    height: 200

    Component { id: clockComponent; IllustrationClock {} }

    TestCase {
        name: "IllustrationClock"

        function init() { Motion.freeze(100) }
        function cleanup() {
            IllustrationTime.unpin()
            Motion.reduceMotion = false
            Motion.resume()
        }

        function test_reduceMotionSettlesAndAPinWins() {
            Motion.reduceMotion = true
            const clock = createTemporaryObject(clockComponent, root, { duration: 3 })
            compare(clock.time, Infinity)
            IllustrationTime.pinned = 2
            compare(clock.time, 2)
        }

        function test_aOneShotRunSettlesAndReplays() {
            const clock = createTemporaryObject(clockComponent, root, { duration: 3, replay: 1 })
            compare(clock.time, 0)
            Motion.advance(1.5)
            compare(clock.time, 1.5)
            Motion.advance(1.6)
            compare(clock.time, Infinity)
            verify(!clock.running)
            clock.replay = 2
            compare(clock.time, 0)
            Motion.advance(0.5)
            compare(clock.time, 0.5)
        }

        function test_aLoopWraps() {
            const clock = createTemporaryObject(clockComponent, root, { duration: 6.4, loop: true })
            Motion.advance(7)
            fuzzyCompare(clock.time, 0.6, 1e-6)
            verify(clock.running)
        }
    }
}

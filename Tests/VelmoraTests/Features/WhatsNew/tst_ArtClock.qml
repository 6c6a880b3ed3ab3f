// The What's New clock on the frozen motion clock: reduce motion (the
// desktop's or WhatsNewMotion's) shows the rest pose without reading the
// clock; a pin wins over it, a pin that is not finite showing the rest pose;
// a run counts from when the clock is first shown, 0 for a clock time before
// that, and halts on the stop, where nothing changes any more; switching
// reduce motion on and off keeps the start.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.WhatsNew

Item {
    id: root
    width: 520
    height: 240

    Component { id: aiClock; ArtClock { entrance: 0; period: 4; restLoop: 3 } }
    Component { id: storageClock; ArtClock { entrance: 1.3; period: 3.6; restLoop: 1.9 } }

    SignalSpy { id: timeSpy; signalName: "timeChanged" }

    TestCase {
        name: "ArtClock"

        function init() { Motion.freeze(100) }
        function cleanup() {
            IllustrationTime.unpin()
            Motion.reduceMotion = false
            WhatsNewMotion.whatsNewReduceMotion = false
            timeSpy.clear()
            timeSpy.target = null
            Motion.resume()
        }

        function test_reduceMotionShowsTheRestPose_data() {
            return [{ tag: "the desktop's setting", desktop: true },
                    { tag: "the What's New flag", desktop: false }]
        }
        function test_reduceMotionShowsTheRestPose(data) {
            if (data.desktop) Motion.reduceMotion = true
            else WhatsNewMotion.whatsNewReduceMotion = true
            const clock = createTemporaryObject(storageClock, root)
            compare(clock.time, 3.2)
            verify(!clock.readsClock)
            timeSpy.target = clock
            Motion.advance(5)
            compare(clock.time, 3.2)
            compare(timeSpy.count, 0)
        }

        function test_aPinWins_data() {
            return [{ tag: "finite", pin: 1.25, shown: 1.25 },
                    { tag: "negative", pin: -2, shown: -2 },
                    { tag: "beyond the stop", pin: 40, shown: 40 },
                    { tag: "infinite", pin: Infinity, shown: 3 },
                    { tag: "minus infinity", pin: -Infinity, shown: 3 }]
        }
        function test_aPinWins(data) {
            Motion.reduceMotion = true
            const clock = createTemporaryObject(aiClock, root)
            IllustrationTime.pinned = data.pin
            compare(clock.time, data.shown)
            verify(!clock.readsClock)
            Motion.reduceMotion = false
            compare(clock.time, data.shown)
        }

        function test_aRunCountsFromItsStartAndHaltsOnTheStop() {
            const clock = createTemporaryObject(aiClock, root)
            compare(clock.start, 100)
            compare(clock.time, 0)
            compare(clock.stop, 23)
            Motion.advance(2.5)
            compare(clock.time, 2.5)
            verify(clock.readsClock)
            Motion.advance(20.4)
            fuzzyCompare(clock.time, 22.9, 1e-9)
            verify(clock.running)
            Motion.advance(0.2)
            compare(clock.time, 23)
            verify(!clock.running)
            verify(!clock.readsClock)
            // Stopped: the picture never changes again.
            timeSpy.target = clock
            Motion.advance(100)
            compare(clock.time, 23)
            compare(timeSpy.count, 0)
            // Reduce motion on and off leaves a stopped clock on its stop.
            Motion.reduceMotion = true
            compare(clock.time, 3)
            Motion.reduceMotion = false
            compare(clock.time, 23)
            verify(!clock.running)
        }

        function test_aClockTimeBeforeTheStartIsZero() {
            const clock = createTemporaryObject(aiClock, root)
            Motion.freeze(90)
            compare(clock.time, 0)
            Motion.freeze(101)
            compare(clock.time, 1)
        }

        function test_reduceMotionKeepsTheStart() {
            const clock = createTemporaryObject(aiClock, root)
            Motion.advance(5)
            WhatsNewMotion.whatsNewReduceMotion = true
            compare(clock.time, 3)
            Motion.advance(3)
            compare(clock.time, 3)
            WhatsNewMotion.whatsNewReduceMotion = false
            compare(clock.time, 8)
            verify(clock.running)
            // The run still ends on its stop.
            Motion.advance(30)
            compare(clock.time, 23)
            verify(!clock.running)
        }
    }
}

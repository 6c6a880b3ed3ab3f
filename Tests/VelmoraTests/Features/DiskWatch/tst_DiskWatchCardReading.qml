// The disk watch card on the Overview over a real state's disk watch: its
// header's used figure and the day's change beside it come from one
// reading. With samples since 263 minutes before the clock's time and the
// disk read now, the change runs from the first sample to that reading, not
// to the newest sample; without a reading now, both come from the newest.
import QtQuick
import QtTest
import Velmora.Features.DiskWatch
import VelmoraFakes

Item {
    id: root
    width: 640
    height: 480

    DiskWatchCardWorld { id: world }

    DiskWatchCard {
        id: card
        width: 560
        appState: world.state
    }

    TestCase {
        name: "DiskWatchCardReading"
        when: windowShown

        function header() { return findChild(card, "diskWatchHeader") }

        function test_theChangeRunsToTheUsedFigureShown() {
            world.readNow(0, 0)
            world.sample(263, 55.18e9, 270.6e9)
            world.sample(15, 55.715e9, 270.6e9)
            // No figure read now: the newest sample's.
            tryVerify(() => header().subtitle.startsWith("Used 55.72 GB, +535.0 MB since "), 5000,
                      header().subtitle)
            world.readNow(63.48e9, 270.6e9)
            tryVerify(() => header().subtitle.startsWith("Used 63.48 GB, +8.30 GB since "), 5000,
                      header().subtitle)
        }
    }
}

// The disk watch card for scripts/screenshots.sh as the Overview places it,
// over a real state's disk watch: "since" has samples from 4 h 23 min before
// the clock's time on a 270.6 GB disk, 535.3 MB grown by the newest one a
// quarter of an hour ago, and the disk read now 8.3 GB fuller than at the
// first sample: the header's used figure and its change come from that one
// reading, over the span the samples began.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.DiskWatch
import VelmoraFakes

Window {
    id: window
    property string scene: "since"
    width: 580
    height: 380
    color: Theme.colors.page

    DiskWatchCardWorld { id: world }

    DiskWatchCard {
        x: 20
        y: 20
        width: window.width - 40
        appState: world.state
    }

    Component.onCompleted: {
        Motion.freeze(0)
        world.sample(263, 55.18e9, 270.6e9)
        world.sample(140, 55.45e9, 270.6e9)
        world.sample(15, 55.715e9, 270.6e9)
        world.readNow(63.48e9, 270.6e9)
    }
}

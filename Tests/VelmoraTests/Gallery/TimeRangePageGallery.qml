// The Time Range page for scripts/screenshots.sh over its world: none (no
// scan), loading (the extent still read, "Reading"), noDated, full, reading
// (the results still read, "Reading"); 1100 x 800.
import QtQuick
import QtQuick.Window
import Velmora
import VelmoraFakes

Window {
    id: window
    property string scene: "full"
    width: 1100
    height: 800
    color: Theme.colors.page

    TimeRangePageWorld { id: world; Component.onCompleted: scene(window.scene) }

    TimeRangeView {
        anchors.fill: parent
        appState: world.state
    }
}

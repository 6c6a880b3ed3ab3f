// The drive picker over a real application state, for scripts/screenshots.sh:
// empty (no other drive) and mixed (two eligible drives, one read-only, a
// drive of unknown size, a Time Machine backup, a network share and a drive
// that could not be checked; the pointer on Disk 2).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Overview
import VelmoraFakes

Window {
    id: window
    property string scene: "mixed"
    width: 600
    height: 620
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    OverviewWorld { id: overview; world: toolbar }

    Loader {
        id: picker
        anchors.centerIn: parent
        active: false
        sourceComponent: DrivePickerView { appState: toolbar.state }
    }

    Component.onCompleted: {
        if (scene === "mixed") {
            overview.addVolume("Disk 10", "drive", 250e9)
            overview.addVolume("Disk 2", "readOnly", 620e9)
            overview.addVolume("Loose", "unsized", 0)
            overview.addVolume("Backups", "timeMachine", 1e11)
            overview.addVolume("Share", "network", 4e11)
            overview.addVolume("Odd", "unchecked", 9e11)
        }
        picker.active = true
    }
}

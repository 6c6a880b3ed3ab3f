// The main window's toolbar at the window's width over a real application
// state with saved scans: the scan button in its three modes, the reclaim
// pill, the open scan picker and the delete confirmation. The clock is frozen.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velmora
import VelmoraFakes

ApplicationWindow {
    id: window
    property string scene: "scan"
    width: 1280
    height: 520
    color: Theme.colors.page
    visible: true

    ToolbarWorld { id: world }

    MainToolbar {
        id: toolbar
        objectName: "toolbar"
        width: window.width
        appState: world.state
        // Where the window's menu button goes.
        Rectangle {
            width: 30; height: 30; radius: 9
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.line
        }
    }
    Text {
        x: 24
        y: 80
        text: "toolbar: " + window.scene
        color: Theme.colors.fg3
        font: Theme.fonts.cardSubtitle
    }

    Component.onCompleted: {
        // The world's scan reports are dated 1,800,000,010 s after 1970; the
        // clock stands 5 s later (it counts from 2001).
        Motion.freeze(1800000015 - 978307200)
        world.addScan("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11", 30, true, "/home/user", 184223, 2380000)
        world.addScan("1B9E44D0-5A7C-4F11-8E2D-6C0B3A9F7E52", 20, false, "/home/user", 9120, 410000)
        world.addScan("C2D8A6F3-91B4-4E07-A5C8-3F1E0D7B2A64", 10, true, "/media/user/Photos/2024", 30211, 5200000)
        world.addLegacyScan("LEGACY01-0000-4000-8000-000000000001", "/home/user", 1200)
        world.load("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11")
        world.refreshScans()
        if (scene === "progress") world.setRunning(0.42, 1)
        if (scene === "done") { world.setRunning(0.99, 4); world.setFinished() }
        if (scene === "reclaim-working") world.reclaimWorking(4200000000, false)
        if (scene === "reclaim-finished") world.reclaimFinished(3, 2)
    }
    Component.onDestruction: world.clearReclaim()
}

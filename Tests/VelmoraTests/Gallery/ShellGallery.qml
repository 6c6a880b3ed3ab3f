// The main window at 1280 x 820 in chosen states, for scripts/screenshots.sh:
// the root over a real application state with saved scans (the toolbar's scan
// button, reclaim pill, scan picker and delete confirmation read it), with a
// real shell over it for the sidebar's badges (the Trash's from a scripted
// reading), the shown volume and the sheet, and the command list behind the
// menu button. The clock is frozen.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Window {
    id: window
    // scan, progress, done, reclaim-working, reclaim-finished, selected-hovered,
    // drive-disconnected, sheet-category or protected-duplicate (the
    // Duplicates page beside its badge, one copy in a protected folder).
    property string scene: "scan"
    readonly property bool driveAway: scene === "drive-disconnected"
    width: 1280
    height: 820
    color: Theme.colors.page

    readonly property var computer: ({ name: "Computer", totalBytes: 512000000000, availableBytes: 187400000000 })

    ToolbarWorld { id: world }
    FakeCommands { id: fixture; window: window }

    ShellWorld { id: shellWorld; appState: world.state }

    MainContentView {
        objectName: "root"
        anchors.fill: parent
        appState: world.state
        commands: fixture.commands
        shell: shellWorld.shell
        reduceMotion: true
    }

    Component.onCompleted: {
        // The world's scan reports are dated 1,800,000,010 s after 1970; the
        // clock stands 5 s later (it counts from 2001).
        Motion.freeze(1800000015 - 978307200)
        world.setVolume(computer.name, computer.totalBytes, computer.availableBytes)
        // The home folder's 250 GB within the 324.6 GB the disk has in use.
        world.addScan("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11", 30, true, "/home/user", 184223, 1357000)
        world.addScan("1B9E44D0-5A7C-4F11-8E2D-6C0B3A9F7E52", 20, false, "/home/user", 9120, 410000)
        world.addScan("C2D8A6F3-91B4-4E07-A5C8-3F1E0D7B2A64", 10, true, "/media/user/Backup Drive/Photos", 30211,
                      5200000)
        world.addLegacyScan("LEGACY01-0000-4000-8000-000000000001", "/home/user", 1200)
        // A drive that is not connected holds the loaded scan, or the home folder does.
        world.load(window.driveAway ? "C2D8A6F3-91B4-4E07-A5C8-3F1E0D7B2A64" : "7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11")
        world.refreshScans()
        shellWorld.readTrash(4700000000)
        if (scene === "selected-hovered" || scene === "sheet-category") world.selectTab(5)
        if (scene === "sheet-category") shellWorld.openCategory("Media")
        if (scene === "protected-duplicate") {
            shellWorld.findProtectedDuplicate("Backup")
            world.selectTab(7)
        }
        if (scene === "progress") world.setRunning(0.42, 1)
        // The loaded scan's records; it holds no app rollups and no caches.
        if (scene === "done") { world.setRunning(0.99, 4); world.setFinished(184223, 0, 0) }
        if (scene === "reclaim-working") world.reclaimWorking(4200000000, false)
        if (scene === "reclaim-finished") world.reclaimFinished(3, 2)
    }
    Component.onDestruction: world.clearReclaim()
}

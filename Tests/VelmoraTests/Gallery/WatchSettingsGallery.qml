// The Settings window's Disk watch tab for scripts/screenshots.sh over a real
// state's disk watch (640 wide, tall enough for every row), notifications
// and background watching switched on in each scene: "enabled" (on at login, ok), "off" (on
// but its login entry gone, grey), "failed" (could not turn on, danger) and
// "no-tray" (the tray row left out, no rules yet). A login item here never
// needs approval, so no scene shows that pill. The rules card shows an over
// rule, an unmeasured one and a calm one.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Settings
import VelmoraFakes

Window {
    id: window
    property string scene: "enabled"
    width: 640
    height: 960
    color: Theme.colors.page

    // The scene's login item and notifications, on the tab's own model over the world's watch.
    WatchSettingsWorld {
        id: world
        // An over rule, an unmeasured one and a calm one; none without a tray (the empty state).
        rules: window.scene === "no-tray" ? [] : [
            { source: "Docker", bytes: 20e9, currentBytes: 24.6e9, secondsAgo: 7200, origin: "scan" },
            { source: "Gradle+Maven", bytes: 10e9 },
            { source: "Node", bytes: 15e9, currentBytes: 3.2e9, secondsAgo: 300, origin: "live" }
        ]
    }

    WatchSettingsView {
        id: tab
        anchors.fill: parent
        appState: world.state
        trayAvailable: window.scene !== "no-tray"
    }

    Component.onCompleted: {
        world.prepare(tab.settings)
        tab.settings.setNotifications(true)
        if (window.scene === "failed") world.breakAutostart()
        tab.settings.setBackground(true)
        if (window.scene === "off") world.removeEntry()
    }
}

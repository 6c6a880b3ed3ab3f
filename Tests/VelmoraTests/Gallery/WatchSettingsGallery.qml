// The Settings window's Disk watch tab for scripts/screenshots.sh over
// injected states (640 wide, tall enough for every row): "enabled" (on at
// login, ok), "approval" (the macOS layout: needs approval, warn, with the
// approval line and notifications denied; Linux has neither), "off" (on but not registered, grey), "failed"
// (could not turn on, danger) and "no-tray" (the tray row left out, no
// rules yet). The rules card shows an over rule, an unmeasured one and a calm one.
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

    readonly property var pills: ({
        enabled: { text: "On at login", tone: "ok", symbol: "", help: "Login item status" },
        approval: { text: "Needs approval", tone: "warn", symbol: "", help: "Login item status" },
        off: { text: "Off", tone: "grey", symbol: "", help: "Login item status" },
        failed: { text: "Could not turn on", tone: "danger", symbol: "exclamationmark", help: "Not a directory" },
        "no-tray": { text: "On at login", tone: "ok", symbol: "", help: "Login item status" }
    })

    WatchRulesWorld { id: world }
    // An over rule, an unmeasured one and a calm one; none without a tray (the empty state).
    readonly property var rules: world.rules(window.scene === "no-tray" ? [] : [
        { source: "Docker", bytes: 20e9, currentBytes: 24.6e9, secondsAgo: 7200, origin: "scan" },
        { source: "Homebrew", bytes: 10e9 },
        { source: "Node", bytes: 15e9, currentBytes: 3.2e9, secondsAgo: 300, origin: "live" }
    ])

    WatchSettingsView {
        id: tab
        anchors.fill: parent
        trayAvailable: window.scene !== "no-tray"
        source: ({
            trayAvailable: window.scene !== "no-tray",
            trayShown: true,
            notificationsOn: window.scene !== "approval",
            notificationsDenied: window.scene === "approval",
            backgroundOn: window.scene !== "failed",
            backgroundPill: window.pills[window.scene],
            approvalLine: window.scene === "approval" ? "Approve Velmora in Login Items" : "",
            floorText: "20",
            growthText: "30",
            rules: window.rules,
            headerInfo: tab.settings.headerInfo,
            trayTitle: tab.settings.trayTitle,
            trayInfo: tab.settings.trayInfo,
            notificationsInfo: tab.settings.notificationsInfo,
            backgroundInfo: tab.settings.backgroundInfo
        })
    }
}

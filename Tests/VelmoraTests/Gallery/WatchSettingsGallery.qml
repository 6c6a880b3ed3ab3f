// The Settings window's Disk watch tab for scripts/screenshots.sh over
// injected states (640 wide, tall enough for every row): "enabled" (on at
// login, ok), "approval" (needs approval, warn, with the approval line and
// notifications denied), "off" (on but not registered, grey), "failed"
// (could not turn on, danger) and "no-tray" (the tray row left out).
import QtQuick
import QtQuick.Window
import Velmora

Window {
    id: window
    property string scene: "enabled"
    width: 640
    height: 560
    color: Theme.colors.page

    readonly property var pills: ({
        enabled: { text: "On at login", tone: "ok", symbol: "", help: "Login item status" },
        approval: { text: "Needs approval", tone: "warn", symbol: "", help: "Login item status" },
        off: { text: "Off", tone: "grey", symbol: "", help: "Login item status" },
        failed: { text: "Could not turn on", tone: "danger", symbol: "exclamationmark", help: "Not a directory" },
        "no-tray": { text: "On at login", tone: "ok", symbol: "", help: "Login item status" }
    })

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
            approvalLine: window.scene === "approval",
            floorText: "20",
            growthText: "30",
            headerInfo: tab.settings.headerInfo,
            trayTitle: tab.settings.trayTitle,
            trayInfo: tab.settings.trayInfo,
            notificationsInfo: tab.settings.notificationsInfo,
            backgroundInfo: tab.settings.backgroundInfo
        })
    }
}

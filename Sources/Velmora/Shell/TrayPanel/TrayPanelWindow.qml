// The tray panel's frameless window, 320 wide and as high as its content:
// the boot panel until the index opens (no host yet), then the panel. The
// command list's keys work here as in every window (Ctrl+Q quits), and
// Escape closes it. The tray panel object shows, places and closes it.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Shell

Window {
    id: window
    // The panel's host once the index is open: its value and its actions.
    property MenuBarPanelHost host: null
    // The application: its command list and the boot panel's two actions.
    property var app: null  // untyped: the application, which lies above the shell

    objectName: "trayPanelWindow"
    title: "Velmora"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 320
    height: Math.max(40, host ? panel.implicitHeight : bootPanel.implicitHeight)
    minimumWidth: 320
    maximumWidth: 320
    color: Theme.colors.surface

    CommandShortcuts { commands: window.app ? window.app.commands : null }
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: window.close()
    }

    MenuBarBootPanel {
        id: bootPanel
        objectName: "menuBarBootPanel"
        visible: !window.host
        width: window.width
        app: window.app
    }
    MenuBarPanel {
        id: panel
        objectName: "menuBarPanel"
        visible: !!window.host
        width: window.width
        panelData: window.host ? window.host.data : null
        live: window.host ? window.host.live : null
        onOpenSettings: window.host.openSettings()
        onInstallUpdate: window.host.installUpdate()
        onAdjustFloor: window.host.adjustFloor()
        onOpenEvent: function(eventId) { window.host.openEvent(eventId) }
        onReviewRule: function(source) { window.host.reviewRule(source) }
        onReviewReclaim: window.host.reviewReclaim()
        onOpenUnused: window.host.openUnused()
        onQuickScan: window.host.quickScan()
        onOpenApp: window.host.openApp()
        onCheckForUpdates: window.host.checkForUpdates()
        onStopWatching: window.host.stopWatching()
        onQuit: window.host.quit()
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.colors.lineStrong
        border.width: 1
    }
}

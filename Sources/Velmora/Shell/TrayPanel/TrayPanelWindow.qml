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
    property QtObject host: null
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
        host: window.host
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.colors.lineStrong
        border.width: 1
    }
}

// The tray panel's frameless window, 320 wide and as high as the panel, on
// the elevated fill with a hairline edge. The tray panel object shows,
// places and closes it.
import QtQuick
import QtQuick.Window
import Velmora

Window {
    id: window
    property QtObject host: null

    objectName: "trayPanelWindow"
    title: "Velmora"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 320
    height: Math.max(40, panel.implicitHeight)
    minimumWidth: 320
    maximumWidth: 320
    color: Theme.colors.elevated

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.colors.lineStrong
        border.width: 1
    }
    MenuBarPanel {
        id: panel
        objectName: "menuBarPanel"
        width: window.width
        host: window.host
    }
}

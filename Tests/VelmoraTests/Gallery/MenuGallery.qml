// The primary menu in a small window of its own for the gallery: a strip
// standing in for the toolbar with the menu button at its end, the command
// keys, and the command list with or without a tray and with every later
// owner wired (as the finished application will show it).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Shell
import VelmoraFakes

Window {
    id: window
    property bool tray: true
    property bool owners: true
    property alias button: button
    width: 720
    height: 480
    color: Theme.colors.page

    FakeCommands {
        id: fixture
        tray: window.tray
        window: window
        Component.onCompleted: if (window.owners) wireOwners()
    }

    Component.onCompleted: Motion.freeze(0)

    Rectangle {
        id: strip
        width: parent.width
        height: 48
        color: Theme.colors.surface
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: window.tray ? "Test window (tray present)" : "Test window (no tray)"
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13
        }
        PrimaryMenuButton {
            id: button
            objectName: "menuButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            commands: fixture.commands
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.colors.line }
    }
    CommandShortcuts { commands: fixture.commands }
}

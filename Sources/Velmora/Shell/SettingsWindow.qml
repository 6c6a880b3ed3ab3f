// The Settings window: the boot screen at 420 × 280 until the index is open,
// then the four tabs, each page in a stack under the tab bar, 640 wide and as
// tall as the Disk watch tab needs. Esc closes it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Window {
    id: window
    title: qsTr("Velmora Settings")
    color: "#0e0f12"
    visible: false

    property IndexBoot boot: null
    // The application controller (its command list).
    property var app: null  // untyped: the application, which lies above the shell
    readonly property bool ready: boot !== null && boot.state !== null

    width: ready ? 640 : 420
    // Tall enough for the Disk watch tab, the longest, to show whole (up to
    // the screen's height; past it the tab scrolls); never below 460.
    height: ready ? Math.max(460, Math.min(Screen.desktopAvailableHeight - 80,
                                           tabs.implicitHeight + watchSettings.contentHeight)) : 280
    minimumWidth: width
    maximumWidth: width
    // The height follows the tab's content once on screen, a plain resize:
    // its bounds stay as they were set.
    minimumHeight: ready ? 460 : 280

    IndexBootView {
        anchors.fill: parent
        visible: !window.ready
        boot: window.boot
    }

    ColumnLayout {
        anchors.fill: parent
        visible: window.ready
        spacing: 0
        TabBar {
            id: tabs
            objectName: "settingsTabs"
            Layout.fillWidth: true
            background: Rectangle { color: Theme.colors.surface }
            Repeater {
                model: [qsTr("Disk watch"), qsTr("Index"), qsTr("Protected"), qsTr("Updates")]
                TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    objectName: "settingsTab" + index
                    text: modelData
                    implicitHeight: 32
                    // The theme's dark look, whatever style the stock controls have.
                    background: Rectangle {
                        color: tab.checked ? Theme.colors.elevated : (tab.hovered ? Theme.colors.card : Theme.colors.surface)
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: tab.checked ? 2 : 1
                            color: tab.checked ? Theme.colors.accent : Theme.colors.line
                        }
                    }
                    contentItem: Text {
                        text: tab.text
                        textFormat: Text.PlainText
                        font: Theme.fonts.body
                        color: tab.checked ? Theme.colors.fg : Theme.colors.fg2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    // Tab reaches the tabs (Space then switches): the ring shows which.
                    FocusRing { shown: tab.visualFocus; inset: true }
                }
            }
        }
        StackLayout {
            id: pages
            objectName: "settingsPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            WatchSettingsView {
                id: watchSettings
                objectName: "watchSettings"
                appState: window.ready ? window.boot.state : null
                shown: window.visible && window.ready && pages.currentIndex === 0
                trayAvailable: window.app && window.app.commands ? window.app.commands.trayAvailable : false
            }
            IndexSettingsView {
                objectName: "indexSettings"
                appState: window.ready ? window.boot.state : null
                shown: window.visible && window.ready && pages.currentIndex === 1
            }
            ProtectionSettingsView {
                objectName: "protectionSettings"
                appState: window.ready ? window.boot.state : null
                shown: window.visible && window.ready && pages.currentIndex === 2
            }
            UpdateSettingsView {
                objectName: "updateSettings"
                shown: window.visible && window.ready && pages.currentIndex === 3
            }
        }
    }

    Shortcut { sequence: "Ctrl+W"; onActivated: window.close() }
    // Esc closes it, as it does every other window here; an open popup
    // inside takes its Esc first.
    Shortcut {
        objectName: "escapeShortcut"
        sequences: [StandardKey.Cancel]  // qmllint disable unqualified
        onActivated: window.close()
    }
    // The rest of the command list's keys (Ctrl+Q, Ctrl+, …) work here too.
    CommandShortcuts {
        commands: window.app ? window.app.commands : null
        exceptKeys: ["Ctrl+W"]
    }
}

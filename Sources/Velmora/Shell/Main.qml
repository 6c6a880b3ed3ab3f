// The main window: the boot screen until the application state exists, then
// the main content. The keys of the application's commands (Ctrl+W, Ctrl+Q,
// Ctrl+, …) work on both.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velmora

ApplicationWindow {
    id: window
    title: "Velmora"
    width: 1280
    height: 820
    minimumWidth: 1000
    minimumHeight: 680
    color: Theme.colors.page
    visible: false

    // Set by the application: the shared index boot and the application controller.
    property var boot: null
    property var app: null

    Loader {
        anchors.fill: parent
        sourceComponent: window.boot && window.boot.state ? mainContent : bootView
    }
    Component { id: bootView; IndexBootView { boot: window.boot } }
    Component {
        id: mainContent
        MainContentView {
            appState: window.boot.state
            commands: window.app ? window.app.commands : null
            onOpenSettings: if (window.app) window.app.showSettings()
        }
    }

    CommandShortcuts { commands: window.app ? window.app.commands : null }
}

// The Docker card of the Dev Caches page bound to the application state: it
// checks Docker (within the model's 30-second rule) when it comes on screen
// and whenever the current scan changes while it is on screen.
import QtQuick
import Velmora.State
import Velmora.Features.DevCaches

Item {
    id: panel
    required property VelmoraAppState appState
    readonly property alias binding: panelBinding
    // The bell asked for a custom limit in Settings.
    signal settingsRequested()

    implicitHeight: content.implicitHeight
    height: implicitHeight

    function keyedCheck() {
        if (panel.visible && panel.appState) panelBinding.appear()
    }

    DockerPanelBinding {
        id: panelBinding
        appState: panel.appState
    }
    DockerPanelContent {
        id: content
        width: panel.width
        binding: panelBinding
        appState: panel.appState
        onSettingsRequested: panel.settingsRequested()
    }
    Connections {
        target: panel.appState
        ignoreUnknownSignals: true
        function onCurrentScanIdChanged() { panel.keyedCheck() }
    }
    onVisibleChanged: keyedCheck()
    onAppStateChanged: keyedCheck()
    Component.onCompleted: keyedCheck()
}

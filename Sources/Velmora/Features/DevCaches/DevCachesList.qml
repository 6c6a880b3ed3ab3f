// The Dev Caches page's lazy list: its column at most 1040 wide, and the
// page's model and state, which its header and rows read through their
// ListView.view.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.DevCaches

ListView {
    id: list
    property DevCachesModel pageModel
    property VelmoraAppState appState
    readonly property real columnWidth: Math.max(0, Math.min(1040, width - 52))
    readonly property real columnX: Math.max(26, (width - columnWidth) / 2)
    // A tool's bell asked for a custom limit in Settings.
    signal settingsRequested()

    ListTopKeeper { list: list }
}

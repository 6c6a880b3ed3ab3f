// The Settings window's Index tab: the compaction model's phase under the
// tab's header, on the page colour. Showing the tab reloads the figures, and
// so does a scan starting or ending.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Settings

Rectangle {
    id: view
    // The application state.
    property VelmoraAppState appState
    // Whether the tab is on screen.
    property bool shown: false
    readonly property alias controller: controller

    color: Theme.colors.page

    IndexSettingsController {
        id: controller
        appState: view.appState
        shown: view.shown
    }

    IndexSettingsContent {
        objectName: "indexContent"
        model: controller.model
        subtitle: controller.subtitle
        info: controller.info
    }
}

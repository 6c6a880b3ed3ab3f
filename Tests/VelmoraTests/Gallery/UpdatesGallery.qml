// The Settings window's Updates tab in one phase, for scripts/screenshots.sh:
// a build that cannot update itself ("linux"), and with updates the phases
// available, downloading, ready, failed, idle, checking and up to date (last
// checked 5 minutes ago); "banners" shows the sidebar's update row and the
// tray panel's banner for a ready update, and a downloading one.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Settings
import Velmora.Shell

Window {
    id: window
    property string scene: "linux"
    readonly property bool banners: scene === "banners"
    width: banners ? 360 : 640
    height: banners ? 260 : 460
    color: Theme.colors.page

    readonly property var now: new Date()
    QtObject {
        id: updater
        property bool isAvailable: window.scene !== "linux"
        property string phase: window.banners ? "ready" : (window.scene === "linux" ? "idle" : window.scene)
        property string version: "2.0"
        property string failureMessage: "The update feed could not be reached."
        property var lastCheck: new Date(window.now.getTime() - 5 * 60 * 1000)
        property bool installsAutomatically: true
        function checkInBackground() {}
        function installUpdate() {}
    }

    UpdateSettingsView {
        visible: !window.banners
        anchors.fill: parent
        updater: updater
        shown: true
    }

    Column {
        visible: window.banners
        x: 16
        y: 16
        spacing: 16
        Rectangle {
            width: 236
            height: row.implicitHeight + 24
            color: Theme.colors.surface
            SidebarUpdateRow { id: row; x: 12; y: 12; width: 212; updater: updater }
        }
        UpdateBanner { width: 292; phase: "ready"; version: "2.0"; isShort: false }
        UpdateBanner { width: 292; phase: "downloading"; version: "2.0"; isShort: false }
    }
}

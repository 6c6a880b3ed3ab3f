// The Settings window's Updates tab in one phase, for scripts/screenshots.sh:
// a build that cannot update itself ("linux"), and with updates the phases
// available, downloading, ready, failed, idle, checking and up to date (last
// checked 5 minutes ago, except idle: not checked yet, so no last check);
// "banners" shows the sidebar's update row and the tray panel's banner for a
// ready update, and a downloading one.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Settings
import Velmora.Shell
import VelmoraFakes

Window {
    id: window
    property string scene: "linux"
    readonly property bool banners: scene === "banners"
    width: banners ? 360 : 640
    height: banners ? 260 : 460
    color: Theme.colors.page

    readonly property var now: new Date()
    // A real update controller in the scene's phase.
    UpdaterWorld {
        id: updates
        available: window.scene !== "linux"
        lastCheck: window.scene === "idle" ? new Date(NaN) : new Date(window.now.getTime() - 5 * 60 * 1000)
        Component.onCompleted: setPhase(window.banners ? "ready" : (window.scene === "linux" ? "idle" : window.scene),
                                        "2.0", "The update feed could not be reached.")
    }

    UpdateSettingsView {
        visible: !window.banners
        anchors.fill: parent
        updater: updates.updater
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
            SidebarUpdateRow { id: row; x: 12; y: 12; width: 212; updater: updates.updater }
        }
        UpdateBanner { width: 292; phase: "ready"; version: "2.0"; isShort: false }
        UpdateBanner { width: 292; phase: "downloading"; version: "2.0"; isShort: false }
    }
}

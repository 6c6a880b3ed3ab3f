// The Settings window's Updates tab: the updater's state in the tab's
// content, on the page colour. The detail line's check time is refreshed
// every 30 s while the tab shows. A build that cannot update itself shows
// automatic installs off.
import QtQuick
import Velmora.Design
import Velmora.Services
import Velmora.Features.Settings

Rectangle {
    id: view
    property UpdaterController updater: UpdaterController
    // Whether the tab is on screen.
    property bool shown: false
    readonly property alias content: content

    color: Theme.colors.page

    UpdateDetailClock {
        id: detailClock
        objectName: "detailRefresh"
        running: view.shown
    }

    UpdateSettingsContent {
        id: content
        objectName: "updatesContent"
        phase: view.updater.phase
        updateVersion: view.updater.version
        failureMessage: view.updater.failureMessage
        version: UpdateTexts.version
        lastCheck: view.updater.lastCheck
        now: detailClock.now
        available: view.updater.isAvailable
        automatic: view.updater.isAvailable && view.updater.installsAutomatically
        onCheck: view.updater.checkInBackground()
        onInstall: view.updater.installUpdate()
        onAutomaticToggled: function(on) { view.updater.installsAutomatically = on }
    }
}

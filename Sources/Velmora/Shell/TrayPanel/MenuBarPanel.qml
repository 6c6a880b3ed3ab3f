// The tray panel over its host: the header, the update banner while an
// update needs attention, the disk section, the today section, the reclaim
// section when a scan is loaded, the scan section and the footer, with a
// hairline between sections. Every figure comes from the host's value and
// every button calls one of its actions.
import QtQuick
import Velmora.Design
import Velmora.Shell

Column {
    id: panel
    // The panel host (MenuBarPanelHost): `data`, `live` and the actions.
    property var host: null  // untyped: a MenuBarPanelHost, or a stand-in with its value and actions
    readonly property var panelData: host ? host.data : null  // untyped: a JavaScript object from the host
    readonly property bool hasData: !!panelData
    readonly property bool showsBanner: hasData && (panelData.update === "available"
                                                    || panelData.update === "downloading"
                                                    || panelData.update === "ready")

    width: 320

    MenuBarHeader {
        objectName: "panelHeader"
        width: panel.width
        volumeName: panel.hasData ? panel.panelData.volumeName : ""
        showsSettings: true
        onOpenSettings: panel.host.openSettings()
    }
    Hairline { width: panel.width }
    Item {
        visible: panel.showsBanner
        width: panel.width
        height: banner.implicitHeight + 20
        UpdateBanner {
            id: banner
            objectName: "updateBanner"
            x: 14
            y: 10
            width: parent.width - 28
            phase: panel.hasData ? panel.panelData.update : "idle"
            version: panel.hasData ? panel.panelData.updateVersion : ""
            isShort: false
            onInstall: panel.host.installUpdate()
        }
    }
    Hairline { width: panel.width; visible: panel.showsBanner }
    PanelInset {
        width: panel.width
        DiskSection {
            objectName: "diskSection"
            width: panel.width - 28
            panelData: panel.panelData
            onAdjustFloor: panel.host.adjustFloor()
        }
    }
    Hairline { width: panel.width }
    PanelInset {
        width: panel.width
        TodaySection {
            objectName: "todaySection"
            width: panel.width - 28
            panelData: panel.panelData
            onOpenEvent: function(eventId) { panel.host.openEvent(eventId) }
            onReviewRule: function(source) { panel.host.reviewRule(source) }
        }
    }
    Hairline { width: panel.width; visible: reclaim.visible }
    PanelInset {
        id: reclaim
        visible: panel.hasData && panel.panelData.hasScan
        width: panel.width
        ReclaimSection {
            objectName: "reclaimSection"
            width: panel.width - 28
            panelData: panel.panelData
            onReview: panel.host.reviewReclaim()
            onOpenUnused: panel.host.openUnused()
        }
    }
    Hairline { width: panel.width }
    PanelInset {
        width: panel.width
        ScanSection {
            objectName: "scanSection"
            width: panel.width - 28
            row: panel.hasData ? panel.panelData.scanRow : null
            live: panel.host ? panel.host.live : null
            onQuickScan: panel.host.quickScan()
        }
    }
    Hairline { width: panel.width }
    MenuBarFooter {
        objectName: "panelFooter"
        width: panel.width
        watching: panel.hasData && panel.panelData.watching
        updateNote: {
            var note = MenuBarPanelRules.footerNote(panel.panelData)
            return note === "" ? undefined : note
        }
        onOpenApp: panel.host.openApp()
        onCheckForUpdates: panel.host.checkForUpdates()
        onStopWatching: panel.host.stopWatching()
        onQuit: panel.host.quit()
    }
}

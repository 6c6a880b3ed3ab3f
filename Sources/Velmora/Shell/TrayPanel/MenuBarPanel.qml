// The tray panel over its host's value: the header, the update banner while
// an update needs attention, the disk section, the today section, the reclaim
// section when a scan is loaded, the scan section and the footer, with a
// hairline between sections. Every figure comes from the value and every
// button emits the signal of one of the host's actions.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Shell

Column {
    id: panel
    // The panel host's value (MenuBarPanelHost's `data`), or null before there is one.
    property var panelData: null  // untyped: a JavaScript object from the panel host, or null
    // The running scan's progress (the host's `live`).
    property LiveScanProgress live: null
    readonly property bool hasData: !!panelData
    readonly property bool showsBanner: hasData && (panelData.update === "available"
                                                    || panelData.update === "downloading"
                                                    || panelData.update === "ready")

    signal openSettings()
    signal installUpdate()
    signal adjustFloor()
    signal openEvent(var eventId)
    signal reviewRule(string source)
    signal reviewReclaim()
    signal openUnused()
    signal quickScan()
    signal openApp()
    signal checkForUpdates()
    signal stopWatching()
    signal quit()

    width: 320

    MenuBarHeader {
        objectName: "panelHeader"
        width: panel.width
        volumeName: panel.hasData ? panel.panelData.volumeName : ""
        showsSettings: true
        onOpenSettings: panel.openSettings()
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
            onInstall: panel.installUpdate()
        }
    }
    Hairline { width: panel.width; visible: panel.showsBanner }
    PanelInset {
        width: panel.width
        DiskSection {
            objectName: "diskSection"
            width: panel.width - 28
            panelData: panel.panelData
            onAdjustFloor: panel.adjustFloor()
        }
    }
    Hairline { width: panel.width }
    PanelInset {
        width: panel.width
        TodaySection {
            objectName: "todaySection"
            width: panel.width - 28
            panelData: panel.panelData
            onOpenEvent: function(eventId) { panel.openEvent(eventId) }
            onReviewRule: function(source) { panel.reviewRule(source) }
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
            onReview: panel.reviewReclaim()
            onOpenUnused: panel.openUnused()
        }
    }
    Hairline { width: panel.width }
    PanelInset {
        width: panel.width
        ScanSection {
            objectName: "scanSection"
            width: panel.width - 28
            row: panel.hasData ? panel.panelData.scanRow : null
            live: panel.live
            onQuickScan: panel.quickScan()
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
        onOpenApp: panel.openApp()
        onCheckForUpdates: panel.checkForUpdates()
        onStopWatching: panel.stopWatching()
        onQuit: panel.quit()
    }
}

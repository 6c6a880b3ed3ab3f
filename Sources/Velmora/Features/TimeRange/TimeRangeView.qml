// The Time Range page: its header (with "Reading" while the page's first
// answers are missing), then by state the no-scan state, the controls over
// placeholder rows, the controls over "No dated files", or the full page:
// the controls, up to three growth strips, the histogram card, the day list,
// the why card, the two sides, the folders, the change since the previous
// scan and the undated line. The state and its loads are the page model's;
// the root rebuilds the page on each index revision, so every page starts
// afresh (the store keeps its caches).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Reclaim
import Velmora.Features.TimeRange

SectionPage {
    id: page
    property VelmoraAppState appState
    maxWidth: 1040

    // The ledger's put-back marks keep undone runs' Trash bytes in the growth strips.
    LedgerRefresh { id: ledgerRefresh; appState: page.appState }
    readonly property alias ledgerRefresh: ledgerRefresh

    TimeRangePageModel {
        id: pageModel
        appState: page.appState
    }
    readonly property alias pageModel: pageModel
    // The model's Body: no scan, loading, no dated files, full.
    readonly property int body: pageModel.body
    readonly property bool noScan: body === 0
    readonly property bool full: body === 3
    function investigate(path) { if (page.appState) page.appState.investigateInStorageMap(path) }

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Time Range")
        subtitle: qsTr("What arrived when, and what it costs")
        info: pageModel.info
        fetch: pageModel.reading ? { fraction: undefined, label: qsTr("Reading") } : null
    }

    NoScanState {
        objectName: "noScan"
        visible: page.noScan
        width: parent.width
        state: page.appState
        title: qsTr("No scan yet")
        message: qsTr("Scan to see when bytes arrived.")
    }

    // The controls card of every body with a scan, with the rescan hint
    // hanging below it when the scan has no Date Added.
    Item {
        objectName: "controlsCard"
        visible: !page.noScan
        width: parent.width
        height: controls.height + (pageModel.hasAddedKnownFalse ? 16 : 0)
        TimeRangeControls {
            id: controls
            width: parent.width
            model: pageModel
        }
    }

    Card {
        objectName: "loadingCard"
        visible: page.body === 1
        width: parent.width
        SkeletonRows { width: parent.width; count: 3 }
    }

    Card {
        objectName: "noDatedCard"
        visible: page.body === 2
        width: parent.width
        EmptyStateView {
            width: parent.width
            systemImage: "calendar.badge.exclamationmark"
            title: qsTr("No dated files")
            message: pageModel.noDatedMessage
        }
    }

    // The largest growth events of the range, one strip each.
    Repeater {
        model: KeyedRowModel { id: stripRows }
        GrowthEventStrip {
            required property var row  // untyped: a row of a C++ list model, a map of its texts
            objectName: "growthStrip"
            width: page.column.width
            strip: row
            appState: page.appState
            scanning: page.appState ? page.appState.isScanning : false
            initiallyExpanded: row.expanded === true
            onRescan: page.pageModel.rescan()
            onInvestigate: (path) => page.investigate(path)
        }
    }
    Connections {
        target: pageModel
        function onChanged() { stripRows.setRows(page.full ? pageModel.strips : []) }
    }
    onFullChanged: stripRows.setRows(page.full ? pageModel.strips : [])

    TimeRangeHistogramCard {
        objectName: "histogramCard"
        visible: page.full
        width: parent.width
        model: pageModel
    }

    TimeRangeResultCards {
        objectName: "resultCards"
        visible: page.full
        width: parent.width
        model: pageModel
        appState: page.appState
        onInvestigate: (path) => page.investigate(path)
    }
}

// The largest files of the loaded scan: the header (with the load's progress
// while it reads), the filter row, the totals line and the paged list, the
// no-scan state without a scan, and the selection bar along the bottom
// while the list has rows. Everything it shows comes from its controller
// over the shared model; leaving the page stops a running load.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.LargeFiles

Item {
    id: page
    property VelmoraAppState appState
    // The shared model unless given one (tests do).
    property QtObject model: null
    readonly property alias controller: controller

    LargeFilesController {
        id: controller
        appState: page.appState
        model: page.model
        Component.onCompleted: appear()
    }

    SectionPage {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        maxWidth: 1040

        ViewHeader {
            objectName: "pageHeader"
            width: parent.width
            title: qsTr("Large files")
            subtitle: qsTr("Biggest first, from your latest scan")
            info: controller.infoText
            fetch: controller.isLoading && controller.hasScan
                ? { fraction: controller.fraction < 0 ? undefined : controller.fraction, label: qsTr("Reading") } : null
        }
        LargeFilesFilterRow {
            objectName: "filterRow"
            width: parent.width
            visible: controller.hasScan
            controller: controller
        }
        LargeFilesTotals {
            objectName: "totals"
            visible: controller.hasScan && controller.rowCount > 0
            controller: controller
        }
        LargeFilesList {
            objectName: "largeFilesList"
            width: parent.width
            visible: controller.hasScan
            controller: controller
            onRetry: controller.reload(true)
        }
        NoScanState {
            objectName: "noScanState"
            width: parent.width
            visible: !controller.hasScan
            state: page.appState
            title: qsTr("Nothing to list yet")
            message: qsTr("Scan to find your largest files.")
        }
    }

    LargeFilesSelectionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        visible: controller.showsBar
        controller: controller
        onReview: controller.review()
    }
}

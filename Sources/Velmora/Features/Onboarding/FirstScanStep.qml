// The guide's last page: the drawing (scanning while a scan runs), what a
// Quick Scan reads, and a status line that follows the scan workflow live:
// the loader while a scan runs, a hint once the index holds scans, nothing
// for an empty index. The "Applications" pill shows only where a Quick Scan
// reads a second folder.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Onboarding

Column {
    id: page
    objectName: "firstScanStep"
    property OnboardingController controller: null
    required property VelmoraAppState appState
    readonly property bool scanning: !!appState && appState.isScanning === true
    readonly property bool hasScans: !!appState
        && (appState.scanCount > 0 || (appState.currentScanId || "") !== "")
    readonly property var roots: controller ? controller.quickScanRoots : []  // untyped: a JavaScript array
    readonly property alias title: title

    width: parent ? parent.width : 656
    spacing: 16

    IllustrationStage {
        objectName: "firstScanStage"
        width: parent.width
        height: 240
        backdrop: Theme.colors.elevated
        FirstScanIllustration { id: illustration; scanning: page.scanning }
    }

    StepTitle {
        id: title
        width: parent.width
        title: qsTr("Run your first scan")
        message: qsTr("Reads sizes and dates. Nothing is changed.")
        info: page.controller ? page.controller.firstScanInfo : ""
    }

    Item {
        width: parent.width
        height: scope.height
        Row {
            id: scope
            spacing: 6
            Pill { objectName: "homePill"; text: qsTr("Home folder"); tone: "grey"; systemImage: "house" }
            Pill {
                objectName: "applicationsPill"
                visible: page.roots.length > 1
                text: qsTr("Applications")
                tone: "grey"
                systemImage: "square.grid.2x2"
            }
            Pill { objectName: "readOnlyPill"; text: qsTr("read only"); tone: "ok"; systemImage: "eye" }
        }
        Row {
            objectName: "scanningLine"
            anchors.right: parent.right
            anchors.verticalCenter: scope.verticalCenter
            visible: page.scanning
            spacing: 6
            LedgerLoader {
                objectName: "scanningLoader"
                anchors.verticalCenter: parent.verticalCenter
                size: "custom"
                side: 16
                label: qsTr("Scanning")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Scanning. Follow it on Overview.")
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
        }
        Text {
            objectName: "refreshHint"
            anchors.right: parent.right
            anchors.verticalCenter: scope.verticalCenter
            visible: !page.scanning && page.hasScans
            text: qsTr("A new scan refreshes every number.")
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}

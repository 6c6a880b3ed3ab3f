// What a page shows without a loaded scan: an invitation to a Quick Scan, or
// the running scan's progress (framed) while one runs.
import QtQuick
import Velmora.Design
import Velmora.State

Item {
    id: noScan
    property VelmoraAppState state: null
    property string title
    property string message
    property string info: ""
    readonly property bool scanning: state ? state.isScanning : false

    width: parent ? parent.width : implicitWidth
    implicitHeight: scanning ? progress.implicitHeight : idle.implicitHeight

    ScanInProgressState {
        id: progress
        objectName: "scanInProgress"
        visible: noScan.scanning
        width: noScan.width
        framed: true
        state: noScan.state
    }
    Card {
        id: idle
        objectName: "noScanIdle"
        visible: !noScan.scanning
        width: noScan.width
        Item {
            width: parent.width
            implicitHeight: stack.implicitHeight + 72
            Column {
                id: stack
                y: 36
                width: parent.width
                spacing: 12
                LedgerMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64
                    preset: "full"
                    ink: "brand"
                    Accessible.name: qsTr("Velmora, nothing scanned yet")
                }
                Item { width: 1; height: 4 - stack.spacing > 0 ? 4 - stack.spacing : 0 }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: noScan.title
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.body.family
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        InfoButton {
                            visible: noScan.info !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            paragraphs: [noScan.info]
                            help: qsTr("About this view")
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(420, implicitWidth, stack.width)
                        text: noScan.message
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.colors.fg2
                        font: Theme.fonts.body
                    }
                }
                PrimaryButton {
                    objectName: "quickScan"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Quick Scan")
                    symbol: "bolt.fill"
                    onClicked: if (noScan.state) noScan.state.startQuickScan()
                }
            }
        }
    }
}

// The running scan as a compact panel: the progress mark, the percentage and
// time left, a bar, and a button to the Overview, which shows it in full.
import QtQuick
import Velmora.Design
import Velmora.State

Item {
    id: panel
    property bool framed: true
    property VelmoraAppState state: null
    readonly property LiveScanProgress live: state ? state.liveScan : null
    readonly property real fraction: live ? live.fraction : 0
    readonly property string percentText: qsTr("%1%").arg(Percent.whole(fraction))

    width: parent ? parent.width : implicitWidth
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    Card {
        id: frame
        width: panel.width
        padding: panel.framed ? 16 : 0
        fill: panel.framed ? Theme.colors.card : "transparent"
        border: panel.framed ? Theme.colors.line : "transparent"
        backdrop: panel.framed ? Theme.colors.page : "transparent"
        Item {
            width: parent.width
            implicitHeight: stack.implicitHeight + 72
            Accessible.role: Accessible.Grouping
            Column {
                id: stack
                y: 36
                width: parent.width
                spacing: 12
                LedgerProgressMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 64
                    phaseIndex: panel.live ? panel.live.phaseIndex : 0
                    loading: !(panel.live && panel.live.finishing)
                }
                Item { width: 1; height: 4 - stack.spacing > 0 ? 4 - stack.spacing : 0 }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Scan in progress")
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.body.family
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Text {
                            objectName: "progressPercent"
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.percentText
                            textFormat: Text.PlainText
                            color: Theme.colors.fg
                            font.family: Theme.fonts.kpi.family
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                        ScanTimeLeftText {
                            anchors.verticalCenter: parent.verticalCenter
                            running: true
                            shortForm: false
                            state: panel.state
                            color: Theme.colors.fg2
                            font.pixelSize: Theme.fonts.body.pixelSize
                        }
                    }
                }
                ScanProgressBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 4
                    fraction: panel.fraction
                }
                SecondaryButton {
                    objectName: "viewProgress"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("View progress")
                    symbol: "arrow.right"
                    onClicked: if (panel.state && panel.state.selectedTab !== 0) panel.state.selectTab(0)
                }
            }
        }
    }
}

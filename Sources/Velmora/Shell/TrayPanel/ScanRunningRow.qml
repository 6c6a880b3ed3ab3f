// The running scan in the tray panel: the phase mark, the phase (or
// "Loading results") over the time left, the percent figure and the bar.
// The time left is taken again each second of the shared clock.
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Shell

Column {
    id: running
    property LiveScanProgress live: null

    readonly property real fraction: live ? live.fraction : 0
    readonly property bool finishing: live ? live.finishing : false
    readonly property string phaseName: live ? live.phaseName : ""
    readonly property string percentText: MenuBarPanelRules.percent(fraction)
    // Whole seconds of the shared clock: the time left moves once a second.
    readonly property real second: Math.floor(Motion.now)
    readonly property string timeLeftText: {
        var at = running.second
        return MenuBarPanelRules.timeLeft(finishing, live ? live.kind : "", live ? live.timeLeftAt(at) : undefined)
    }

    spacing: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Scanning, %1 percent, %2").arg(Percent.whole(isFinite(fraction) ? Math.min(fraction, 1) : 0)).arg(phaseName)

    Item {
        width: running.width
        height: Math.max(22, titles.implicitHeight)
        LedgerProgressMark {
            id: mark
            objectName: "runningMark"
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            phaseIndex: running.live ? running.live.phaseIndex : 0
            loading: !running.finishing
            Accessible.ignored: true
        }
        Column {
            id: titles
            anchors.left: mark.right
            anchors.leftMargin: 10
            anchors.right: figure.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "runningTitle"
                width: parent.width
                text: running.finishing ? "Loading results" : running.phaseName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg
                font.family: Theme.fonts.body.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
            Text {
                objectName: "runningTimeLeft"
                width: parent.width
                text: running.timeLeftText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
                Accessible.ignored: true
            }
        }
        Text {
            id: figure
            objectName: "runningPercent"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: running.percentText
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 18
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }
    ScanProgressBar {
        objectName: "runningBar"
        width: running.width
        height: 4
        fraction: running.fraction
        Behavior on fraction {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.Linear }
        }
    }
}

// What the toolbar's scan button shows while a scan runs: the phase as the
// progress mark, the whole percentage, the time left (hidden while the scan
// finishes) and a 2-pt bar along the bottom. A click opens the Overview.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

Item {
    id: pill
    required property VelmoraAppState appState
    property bool hovered: false
    readonly property LiveScanProgress live: appState ? appState.liveScan : null
    readonly property real fraction: live ? live.fraction : 0
    readonly property int percent: Percent.whole(fraction)
    readonly property string phaseName: live ? live.phaseName : ""
    readonly property bool finishing: live ? live.finishing : false
    readonly property string percentText: percent + "%"
    readonly property string help: qsTr("Scanning: %1. Click to see progress.").arg(phaseName)
    readonly property string accessibleLabel: qsTr("Scan %1 percent, %2").arg(percent).arg(phaseName)
    property int tick: 0
    // Again at each tick, and as soon as a report brings a new estimate.
    readonly property var secondsLeft: {  // untyped: a number of seconds, or undefined while unknown
        pill.tick
        return live && !finishing ? live.timeLeftAt(Motion.now) : undefined
    }
    readonly property bool showsTimeLeft: secondsLeft !== undefined && secondsLeft !== null

    implicitWidth: row.implicitWidth + 9 + 12
    implicitHeight: 30
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: open()
    ToolTip.visible: hovered && !Motion.frozen
    ToolTip.text: help
    ToolTip.delay: 600

    function open() {
        // 0 is the Overview section.
        if (appState && appState.selectedTab !== 0) appState.selectTab(0)
    }

    Rectangle {
        anchors.fill: parent
        color: pill.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
    }
    Row {
        id: row
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7
        LedgerProgressMark {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            phaseIndex: pill.live ? pill.live.phaseIndex : 0
            loading: !pill.finishing
        }
        Text {
            objectName: "pillPercent"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.percentText
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Row {
            objectName: "pillTimeLeft"
            visible: pill.showsTimeLeft
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Text {
                text: "·"
                color: Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Text {
                objectName: "pillTimeLeftText"
                text: pill.showsTimeLeft ? ScanTimeFormat.shortForm(pill.secondsLeft) : ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 12
            }
        }
    }
    GradientFill {
        objectName: "pillBar"
        // A bar thinner than a pixel (the first reports of a scan) has
        // nothing to paint and no image to paint into.
        visible: width >= 1
        y: parent.height - 2
        height: 2
        width: parent.width * (isFinite(pill.fraction) ? Math.min(1, Math.max(0, pill.fraction)) : 0)
        start: Qt.point(0, 0.5)
        end: Qt.point(1, 0.5)
        colors: [Theme.colors.accentA, Theme.colors.accentB]
        Behavior on width { enabled: !Motion.reduceMotion; NumberAnimation { duration: 300 } }
    }
    Connections {
        target: pill.live
        function onSecondsLeftChanged() { pill.tick += 1 }
        function onUpdatedAtChanged() { pill.tick += 1 }
    }
    Timer {
        interval: 1000
        repeat: true
        running: pill.visible && pill.live !== null
        onTriggered: pill.tick += 1
    }
    TapHandler { onTapped: pill.open() }
}

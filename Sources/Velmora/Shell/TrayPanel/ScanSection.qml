// The tray panel's scan section: Quick Scan with the last scan's status, or
// the running scan's row; the two cross-fade over 0.2 s (at once under
// reduce motion). The idle status moves in 30-second steps of the shared
// clock from the moment it shows.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Shell

Item {
    id: section
    // The panel value's scan row (kind, date, files) and the live progress.
    property var row: null  // untyped: a JavaScript object, or null
    property LiveScanProgress live: null
    signal quickScan()

    readonly property string kind: row ? row.kind : "none"
    readonly property bool isRunning: kind === "running"
    // The clock when the status came on screen, and its 30-second steps since,
    // looked at again each second while the idle status shows (the shared
    // clock rests while nothing animates).
    property real shownAt: 0
    property int tick: 0
    readonly property int step: {
        section.tick
        return Math.floor((Motion.now - shownAt) / 30)
    }
    Timer {
        interval: 1000
        repeat: true
        running: section.visible && section.kind === "idle" && !Motion.frozen
        onTriggered: section.tick += 1
    }
    readonly property string statusText: {
        var steps = section.step
        if (kind === "none") return qsTr("No scan yet")
        if (kind === "justFinished") return MenuBarPanelRules.finishedStatusText(row.files)
        if (kind !== "idle") return ""
        var nowMs = (section.shownAt + steps * 30 + 978307200) * 1000
        return MenuBarPanelRules.idleStatusText(row.date, nowMs)
    }

    implicitHeight: Math.max(idleRow.implicitHeight, runningRow.implicitHeight)
    onKindChanged: shownAt = Motion.now
    Component.onCompleted: shownAt = Motion.now

    Item {
        id: idleRow
        objectName: "idleRow"
        width: section.width
        implicitHeight: Math.max(primary.implicitHeight, status.implicitHeight)
        height: implicitHeight
        opacity: section.isRunning ? 0 : 1
        visible: opacity > 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }
        PrimaryButton {
            id: primary
            objectName: "quickScanPrimary"
            visible: section.kind === "none"
            anchors.verticalCenter: parent.verticalCenter
            tone: "accent"
            buttonHeight: 28
            symbol: "bolt.fill"
            text: qsTr("Quick Scan")
            readonly property string tip: MenuBarPanelRules.quickScanHelp()
            ToolTip.visible: hovered && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 600
            onClicked: section.quickScan()
        }
        SecondaryButton {
            id: secondary
            objectName: "quickScanSecondary"
            visible: section.kind !== "none"
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 28
            sidePadding: 11
            symbol: "bolt.fill"
            text: qsTr("Quick Scan")
            readonly property string tip: MenuBarPanelRules.quickScanHelp()
            ToolTip.visible: hovered && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 600
            onClicked: section.quickScan()
        }
        Row {
            id: status
            objectName: "scanStatus"
            readonly property string tip: section.kind === "justFinished"
                                          ? MenuBarPanelRules.finishedHelpText(section.row.files) : ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            HoverHandler { id: statusHover }
            ToolTip.visible: status.tip !== "" && statusHover.hovered && !Motion.frozen
            ToolTip.text: status.tip
            ToolTip.delay: 600
            Image {
                visible: section.kind === "justFinished"
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 12; sourceSize.height: 12
                source: SymbolImage.source("checkmark.circle.fill", Theme.colors.okText)
            }
            Text {
                objectName: "scanStatusText"
                anchors.verticalCenter: parent.verticalCenter
                text: section.statusText
                textFormat: Text.PlainText
                color: section.kind === "justFinished" ? Theme.colors.fg : Theme.colors.fg3
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: section.kind === "justFinished" ? Font.Medium : Font.Normal
            }
        }
    }
    ScanRunningRow {
        id: runningRow
        objectName: "runningRow"
        width: section.width
        live: section.live
        opacity: section.isRunning ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }
    }
}

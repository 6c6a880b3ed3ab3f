// The tray panel's disk section: "Disk" with the used percentage, the meter,
// the usage line (or "Measuring…") with the low-free warning as a button to
// the floor editor, and the legend when the meter has categories.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Shell

Column {
    id: section
    property var panelData: null  // untyped: a JavaScript object from the panel host, or null
    signal adjustFloor()

    readonly property bool hasFree: !!panelData && panelData.freeBytes !== undefined && panelData.freeBytes !== null
    // The used share needs used and free alike: without one nothing is shown.
    readonly property bool known: !!panelData && panelData.usedBytes !== undefined && panelData.usedBytes !== null
                                  && hasFree
    readonly property bool warns: !!panelData && typeof panelData.lowFreeWarning === "string"
    readonly property var segments: panelData ? panelData.segments : []  // untyped: a JavaScript array

    spacing: 8

    Item {
        width: section.width
        height: diskLabel.implicitHeight
        Text {
            id: diskLabel
            text: qsTr("Disk")
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Text {
            objectName: "usedPercent"
            visible: section.known
            anchors.right: parent.right
            anchors.baseline: diskLabel.baseline
            text: section.known ? MenuBarPanelRules.usedPercentText(section.panelData.usedBytes, section.panelData.freeBytes) : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
    DiskMeterBar {
        objectName: "diskMeter"
        width: section.width
        height: 10
        segments: section.segments
        usedBytes: section.known ? section.panelData.usedBytes : undefined
        freeBytes: section.known ? section.panelData.freeBytes : undefined
        warning: section.warns
    }
    // The usage line and, under a low-free warning, the button to the floor
    // editor at the row's right end, at least 16 apart (6, a space of at
    // least 4, 6). When both do not fit whole on one line the button wraps
    // to a second line under the usage, so that neither is cut.
    Item {
        id: usageRow
        objectName: "usageRow"
        readonly property real gap: 16
        readonly property real lineSpacing: 4
        readonly property bool oneLine: !warning.visible
                                        || usage.implicitWidth + gap + warning.implicitWidth <= width
        width: section.width
        height: oneLine ? Math.max(usage.implicitHeight, warning.visible ? warning.implicitHeight : 0)
                        : usage.implicitHeight + lineSpacing + warning.implicitHeight
        Text {
            id: usage
            objectName: "usageText"
            y: usageRow.oneLine ? (usageRow.height - height) / 2 : 0
            width: Math.min(implicitWidth, usageRow.width)
            elide: Text.ElideRight
            text: section.known && section.hasFree
                  ? MenuBarPanelRules.usageText(section.panelData.usedBytes, section.panelData.freeBytes)
                  : qsTr("Measuring…")
            textFormat: Text.PlainText
            color: section.known && section.hasFree ? Theme.colors.fg2 : Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
        }
        AbstractButton {
            id: warning
            objectName: "warningButton"
            visible: section.warns
            x: usageRow.oneLine ? usageRow.width - width : 0
            y: usageRow.oneLine ? (usageRow.height - height) / 2 : usage.implicitHeight + usageRow.lineSpacing
            width: Math.min(implicitWidth, usageRow.width)
            padding: 0
            background: null
            hoverEnabled: true
            implicitWidth: warningRow.implicitWidth
            implicitHeight: warningRow.implicitHeight
            Accessible.name: (section.warns ? section.panelData.lowFreeWarning : "") + ", " + qsTr("Adjust")
            ToolTip.visible: hovered && !Motion.frozen
            ToolTip.text: qsTr("Free space is under the floor you set. Click to drag it on the Overview chart.")
            ToolTip.delay: 600
            onClicked: section.adjustFloor()
            contentItem: warningRow
            Row {
                id: warningRow
                spacing: 4
                Text {
                    objectName: "warningText"
                    // Cut only when the warning alone is wider than the row.
                    width: Math.min(implicitWidth, Math.max(0, usageRow.width - adjustText.implicitWidth - warningRow.spacing))
                    elide: Text.ElideRight
                    text: section.warns ? section.panelData.lowFreeWarning : ""
                    textFormat: Text.PlainText
                    color: Theme.colors.warnText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                }
                Text {
                    id: adjustText
                    text: qsTr("Adjust")
                    color: Theme.colors.accentText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12  // 11.5 points, rounded as the theme rounds them
                }
            }
        }
    }
    MeterLegend {
        objectName: "meterLegend"
        visible: section.segments.length > 0
        width: section.width
        segments: section.segments
    }
}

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

    readonly property bool known: !!panelData && panelData.usedBytes !== undefined && panelData.usedBytes !== null
                                  && panelData.totalBytes !== undefined && panelData.totalBytes !== null
    readonly property bool hasFree: !!panelData && panelData.freeBytes !== undefined && panelData.freeBytes !== null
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
            text: section.known ? MenuBarPanelRules.usedPercentText(section.panelData.usedBytes, section.panelData.totalBytes) : ""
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
        usedBytes: section.panelData ? section.panelData.usedBytes : undefined
        totalBytes: section.panelData ? section.panelData.totalBytes : undefined
        warning: section.warns
    }
    Item {
        width: section.width
        height: Math.max(usage.implicitHeight, warning.implicitHeight)
        Text {
            id: usage
            objectName: "usageText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, section.width - (warning.visible ? warning.implicitWidth + 4 : 0))
            elide: Text.ElideRight
            text: section.known && section.hasFree
                  ? MenuBarPanelRules.usageText(section.panelData.usedBytes, section.panelData.freeBytes)
                  : qsTr("Measuring…")
            textFormat: Text.PlainText
            color: section.known && section.hasFree ? Theme.colors.fg2 : Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        AbstractButton {
            id: warning
            objectName: "warningButton"
            visible: section.warns
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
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
                    text: section.warns ? section.panelData.lowFreeWarning : ""
                    textFormat: Text.PlainText
                    color: Theme.colors.warnText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                Text {
                    text: qsTr("Adjust")
                    color: Theme.colors.accentText
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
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

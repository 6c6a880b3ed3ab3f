// The tray panel's reclaim section: what is safe to reclaim now with its
// review button, and the unused items' size with their share of the used
// space, as a way into the Unused section.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Shell

Column {
    id: section
    property var panelData: null  // untyped: a JavaScript object from the panel host, or null
    signal review()
    signal openUnused()

    // Whole bytes, as the figure shows them: a fraction of a byte, a missing
    // or a non-numeric figure reads 0 B, and the button follows that figure.
    readonly property real safeBytes: panelData ? Math.trunc(Number(panelData.safeBytes) || 0) : 0
    readonly property real unusedBytes: panelData ? panelData.unusedBytes : 0

    spacing: 10

    Item {
        width: section.width
        height: Math.max(figures.implicitHeight, reviewButton.implicitHeight)
        Column {
            id: figures
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                text: qsTr("Safe to reclaim")
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Text {
                objectName: "safeFigure"
                text: Format.bytes(section.safeBytes)
                textFormat: Text.PlainText
                color: section.safeBytes < 1 ? Theme.colors.fg3 : Theme.colors.fg
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 22
                font.weight: Font.DemiBold
                font.letterSpacing: -0.4
            }
        }
        PrimaryButton {
            id: reviewButton
            objectName: "reviewButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            tone: "accent"
            buttonHeight: 28
            text: qsTr("Review & reclaim")
            enabled: section.safeBytes !== 0
            readonly property string tip: MenuBarPanelRules.reviewHelpText(section.panelData ? section.panelData.safeCount : 0)
            ToolTip.visible: hovered && !Motion.frozen
            ToolTip.text: tip
            ToolTip.delay: 600
            onClicked: section.review()
        }
    }
    RowButton {
        id: unusedRow
        objectName: "unusedRow"
        width: section.width
        hoverFill: "transparent"
        readonly property string tip: qsTr("Apps, models, worktrees and caches you have not used in a while")
        ToolTip.visible: rowHovered && !Motion.frozen
        ToolTip.text: tip
        ToolTip.delay: 600
        Accessible.name: qsTr("Unused") + ", " + unusedFigure.text
        onClicked: section.openUnused()
        Column {
            width: section.width
            spacing: 5
            Item {
                width: parent.width
                height: unusedLabel.implicitHeight
                Text {
                    id: unusedLabel
                    text: qsTr("Unused")
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
                Text {
                    id: unusedFigure
                    objectName: "unusedFigure"
                    anchors.right: chevron.left
                    anchors.rightMargin: 4
                    anchors.baseline: unusedLabel.baseline
                    text: Format.bytes(section.unusedBytes)
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                Image {
                    id: chevron
                    anchors.right: parent.right
                    anchors.verticalCenter: unusedLabel.verticalCenter
                    sourceSize.width: 9; sourceSize.height: 9
                    source: SymbolImage.source("chevron.right", Theme.colors.fg3)
                }
            }
            MiniMeter {
                objectName: "unusedMeter"
                width: parent.width
                fill: Theme.colors.brand
                barWidth: MenuBarPanelRules.miniMeterWidthOf(section.unusedBytes,
                                                             section.panelData ? section.panelData.usedBytes : undefined,
                                                             width)
            }
        }
    }
}

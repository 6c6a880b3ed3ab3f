// The strip along the bottom of the Large Files page: the picks' total and
// count (or the hint while nothing is picked), a warning pill listing the
// picks the last review left out, "Clear selection", and "Review & reclaim",
// which only forwards to the page. The total changes in place. On the
// surface tone at 94 % (Qt 6.4 draws no material blur).
import QtQuick
import QtQuick.Controls.Basic
import Velmora

Rectangle {
    id: bar
    objectName: "largeFilesSelectionBar"
    property LargeFilesController controller
    readonly property bool hasSelection: controller !== null && controller.selectedCount > 0
    signal review()

    width: parent ? parent.width : 800
    height: 1 + content.height
    color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.94)

    Hairline { width: parent.width }

    Item {
        id: content
        y: 1
        width: parent.width
        height: 30 + 24
        Row {
            x: 26
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            Row {
                visible: bar.hasSelection
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    objectName: "selectionBytes"
                    anchors.baseline: counts.baseline
                    text: Format.bytes(bar.controller.selectedBytes)
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Text {
                    id: counts
                    objectName: "selectionCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.controller.selectedText
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                }
            }
            Text {
                objectName: "selectionHint"
                anchors.verticalCenter: parent.verticalCenter
                visible: !bar.hasSelection
                text: qsTr("Nothing selected. Click a row to pick it.")
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 12
            }
            Pill {
                objectName: "skippedPill"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.controller.skippedCount > 0
                text: bar.controller.skippedText
                tone: "warn"
                systemImage: "exclamationmark.triangle.fill"
                readonly property string help: bar.controller.refusalHelp
                HoverHandler { id: pillHover }
                ToolTip.visible: pillHover.hovered
                ToolTip.text: help
                ToolTip.delay: 600
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            SecondaryButton {
                objectName: "clearSelection"
                visible: bar.hasSelection
                text: qsTr("Clear selection")
                buttonHeight: 30
                sidePadding: 12
                onClicked: bar.controller.clearSelection()
            }
            PrimaryButton {
                objectName: "reviewButton"
                text: qsTr("Review & reclaim")
                symbol: "chevron.right"
                symbolTrailing: true
                tone: "accent"
                buttonHeight: 30
                enabled: bar.hasSelection
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Opens the plan. Nothing moves until you confirm.")
                ToolTip.delay: 600
                onClicked: bar.review()
            }
        }
    }
}

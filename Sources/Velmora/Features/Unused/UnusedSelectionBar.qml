// The strip along the bottom of the Unused section: the selection's size and
// counts (a danger pill when something cannot be recreated), "Clear
// selection", and "Review & reclaim", which only forwards to the page. On the
// surface tone at 94 % (Qt 6.4 draws no material blur).
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: bar
    objectName: "unusedSelectionBar"
    property var home: null
    readonly property bool hasSelection: home !== null && home.selectedCount > 0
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
                    text: bar.home ? bar.home.selectionBytes : ""
                    color: Theme.colors.fg
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Text {
                    id: counts
                    objectName: "selectionCounts"
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.home ? bar.home.selectionCounts : ""
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.kpi.family
                    font.pixelSize: 12
                }
            }
            Pill {
                objectName: "destructivePill"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.hasSelection && bar.home.includesDestructive
                text: qsTr("includes destructive")
                tone: "danger"
                systemImage: "exclamationmark.triangle.fill"
                HoverHandler { id: pillHover }
                ToolTip.visible: pillHover.hovered
                ToolTip.text: qsTr("A selected item cannot be recreated once removed")
                ToolTip.delay: 600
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
                onClicked: bar.home.clearSelection()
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

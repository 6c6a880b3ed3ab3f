// The strip pinned along the foot of a page whose rows can be picked: a
// hairline over one row holding the picks' total and counts (or the page's
// hint while nothing is picked), the pills the page adds, "Clear selection"
// while something is picked and "Review & reclaim". The page gives every
// text, figure and rule; the bar only forwards the two presses. The list
// beneath takes no presses through the bar. On the surface tone at 94 %
// (Qt 6.4 draws no material blur).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design

Rectangle {
    id: bar
    property bool hasSelection: false
    property string hint: ""
    property string bytes: ""
    property string counts: ""
    property bool reviewEnabled: hasSelection
    // The review's own check runs: the button shows "Checking" and waits.
    property bool planning: false
    property string reviewHelp: ""
    // The pills after the figures (what the last review left out, a warning).
    default property alias pills: summaryRow.data
    readonly property alias reviewButton: reviewButton
    signal clearRequested()
    signal reviewRequested()

    width: parent ? parent.width : 800
    height: 1 + content.height
    color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.94)

    Hairline { width: parent.width }
    MouseArea { anchors.fill: parent }

    Item {
        id: content
        y: 1
        width: parent.width
        height: 30 + 24

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 26
            anchors.rightMargin: 26
            spacing: 16

            RowLayout {
                id: summaryRow
                spacing: 16
                Text {
                    objectName: "selectionHint"
                    visible: !bar.hasSelection
                    text: bar.hint
                    textFormat: Text.PlainText
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                Row {
                    visible: bar.hasSelection
                    spacing: 6
                    Text {
                        id: bytesText
                        objectName: "selectionBytes"
                        text: bar.bytes
                        textFormat: Text.PlainText
                        color: Theme.colors.fg
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "selectionCounts"
                        anchors.baseline: bytesText.baseline
                        text: bar.counts
                        textFormat: Text.PlainText
                        color: Theme.colors.fg2
                        font.family: Theme.fonts.kpi.family
                        font.pixelSize: 12
                    }
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8; implicitHeight: 1 }
            SecondaryButton {
                objectName: "clearSelectionButton"
                visible: bar.hasSelection
                text: qsTr("Clear selection")
                buttonHeight: 30
                sidePadding: 12
                onClicked: bar.clearRequested()
            }
            PrimaryButton {
                id: reviewButton
                objectName: "reviewButton"
                tone: "accent"
                buttonHeight: 30
                text: qsTr("Review & reclaim")
                symbol: "chevron.right"
                symbolTrailing: true
                loading: bar.planning
                loadingLabel: qsTr("Checking")
                enabled: bar.reviewEnabled
                ToolTip.visible: hovering
                ToolTip.text: bar.reviewHelp
                ToolTip.delay: 600
                onClicked: bar.reviewRequested()
            }
        }
    }
}

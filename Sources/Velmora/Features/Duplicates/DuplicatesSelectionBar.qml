// The strip pinned under the duplicate list: what the selected groups free
// and how many copies go, the "<n> left out" pill that opens the left-out
// sheet, "Clear selection" and the review button. The surface tone at 94 %
// stands in for the system's thin material. `pageController` is the page's.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora

Item {
    id: bar
    objectName: "duplicatesSelectionBar"
    property DuplicatesPageController pageController
    readonly property var values: pageController ? pageController.bar : ({})
    readonly property alias sheet: sheet
    readonly property alias reviewButton: reviewButton
    implicitHeight: 56
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.94)
    }
    Hairline { width: parent.width }
    MouseArea { anchors.fill: parent }  // the list beneath takes no presses through the bar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 26
        anchors.rightMargin: 26
        spacing: 16

        Text {
            objectName: "selectionHint"
            visible: bar.values.hasSelection !== true
            text: bar.values.hint || ""
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
        Row {
            visible: bar.values.hasSelection === true
            spacing: 6
            Text {
                id: bytesText
                objectName: "selectionBytes"
                text: bar.values.bytes || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                objectName: "selectionCounts"
                anchors.baseline: bytesText.baseline
                text: bar.values.counts || ""
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.kpi.family
                font.pixelSize: 12
            }
        }
        AbstractButton {
            id: leftOutButton
            objectName: "leftOutPill"
            visible: (bar.values.leftOut || "") !== ""
            implicitWidth: pill.implicitWidth
            implicitHeight: pill.implicitHeight
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            readonly property string help: qsTr("Show which files were left out and why")
            ToolTip.visible: hovered
            ToolTip.text: help
            ToolTip.delay: 600
            contentItem: Pill {
                id: pill
                text: bar.values.leftOut || ""
                tone: "warn"
                systemImage: "exclamationmark.triangle.fill"
            }
            onClicked: sheet.open()
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8; implicitHeight: 1 }
        SecondaryButton {
            objectName: "clearSelectionButton"
            visible: bar.values.hasSelection === true
            text: qsTr("Clear selection")
            buttonHeight: 30
            sidePadding: 12
            onClicked: bar.pageController.clearSelection()
        }
        PrimaryButton {
            id: reviewButton
            objectName: "reviewButton"
            tone: "accent"
            buttonHeight: 30
            text: qsTr("Review & reclaim")
            symbol: "chevron.right"
            symbolTrailing: true
            enabled: bar.values.hasSelection === true
            ToolTip.visible: hovering
            ToolTip.text: qsTr("Opens the plan. Each file is checked again before anything runs.")
            ToolTip.delay: 600
            onClicked: bar.pageController.review()
        }
    }

    DuplicatesLeftOutSheet {
        id: sheet
        values: bar.pageController ? bar.pageController.leftOut : ({})
    }
}

// The strip pinned under the duplicate list: what the selected groups free
// and how many copies go, the "<n> left out" pill that opens the left-out
// sheet (and, when every copy was left out, why the review button is off),
// "Clear selection" and the review button. `pageController` is the
// page's.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Duplicates

SelectionBar {
    id: bar
    objectName: "duplicatesSelectionBar"
    property DuplicatesPageController pageController
    readonly property var values: pageController ? pageController.bar : ({})  // untyped: a JavaScript object
    readonly property alias sheet: sheet

    hasSelection: values.hasSelection === true
    reviewEnabled: values.canReview === true
    hint: values.hint || ""
    bytes: values.bytes || ""
    counts: values.counts || ""
    reviewHelp: qsTr("Opens the plan. Each file is checked again before anything runs.")
    onClearRequested: bar.pageController.clearSelection()
    onReviewRequested: bar.pageController.review()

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
        contentItem: pill
        onClicked: sheet.open()
        // Declared outside contentItem, so that the button can size itself by it.
        Pill {
            id: pill
            text: bar.values.leftOut || ""
            tone: "warn"
            systemImage: "exclamationmark.triangle.fill"
        }
    }

    Text {
        objectName: "nothingPlannedLine"
        visible: text !== ""
        text: bar.values.nothingPlanned || ""
        textFormat: Text.PlainText
        color: Theme.colors.warnText
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }

    DuplicatesLeftOutSheet {
        id: sheet
        values: bar.pageController ? bar.pageController.leftOut : ({})
    }
}

// The strip along the bottom of the Large Files page: the picks' total and
// count (or the hint while nothing is picked), a warning pill listing the
// picks the last review left out (and, when it left out every pick, why
// "Review & reclaim" is off), "Clear selection", and "Review & reclaim",
// which only forwards to the page.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.LargeFiles

SelectionBar {
    id: bar
    objectName: "largeFilesSelectionBar"
    property LargeFilesController controller
    signal review()

    hasSelection: controller !== null && controller.selectedCount > 0
    hint: qsTr("Nothing selected. Click a row to pick it.")
    bytes: controller ? Format.bytes(controller.selectedBytes) : ""
    counts: controller ? controller.selectedText : ""
    // Off while the plan would leave out every pick: the line below and the
    // button's tooltip say why.
    reviewEnabled: hasSelection && !(controller !== null && controller.allSkipped)
    reviewHelp: controller !== null && controller.allSkipped ? controller.allSkippedText
                                                             : qsTr("Opens the plan. Nothing moves until you confirm.")
    onClearRequested: bar.controller.clearSelection()
    onReviewRequested: bar.review()

    Pill {
        objectName: "skippedPill"
        visible: bar.controller !== null && bar.controller.skippedCount > 0
        text: bar.controller ? bar.controller.skippedText : ""
        tone: "warn"
        systemImage: "exclamationmark.triangle.fill"
        readonly property string help: bar.controller ? bar.controller.refusalHelp : ""
        HoverHandler { id: pillHover }
        ToolTip.visible: pillHover.hovered
        ToolTip.text: help
        ToolTip.delay: 600
    }
    Text {
        objectName: "allSkippedLine"
        visible: text !== ""
        text: bar.controller ? bar.controller.allSkippedText : ""
        textFormat: Text.PlainText
        color: Theme.colors.warnText
        font.family: Theme.fonts.body.family
        font.pixelSize: 12
    }
}

// The strip along the bottom of the Unused section: the selection's size and
// counts (a danger pill when something cannot be recreated), "Clear
// selection", and "Review & reclaim", which hands the selection to the page
// through the home model.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

SelectionBar {
    id: bar
    objectName: "unusedSelectionBar"
    property UnusedHomeModel home: null

    hasSelection: home !== null && home.selectedCount > 0
    hint: qsTr("Nothing selected. Click a row to pick it.")
    bytes: home ? home.selectionBytes : ""
    counts: home ? home.selectionCounts : ""
    reviewHelp: qsTr("Opens the plan. Nothing moves until you confirm.")
    onClearRequested: bar.home.clearSelection()
    onReviewRequested: bar.home.review()

    Pill {
        objectName: "destructivePill"
        visible: bar.hasSelection && bar.home.includesDestructive
        text: qsTr("includes destructive")
        tone: "danger"
        systemImage: "exclamationmark.triangle.fill"
        HoverHandler { id: pillHover }
        ToolTip.visible: pillHover.hovered
        ToolTip.text: qsTr("A selected item cannot be recreated once removed")
        ToolTip.delay: 600
    }
}

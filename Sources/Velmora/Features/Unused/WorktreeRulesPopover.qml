// When a stale worktree is removable, what always keeps it and what a
// removal runs: fixed rows with the idle days in force. Exactly 320 wide.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Popup {
    id: popup
    objectName: "worktreeRulesPopover"
    // {symbol, title, detail, color} per row (StaleWorktreesPageModel.ruleRows).
    property var rows: []  // untyped: a JavaScript array
    width: 320
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Rectangle {
        objectName: "worktreeRulesBackground"
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }

    contentItem: Column {
        spacing: 8
        Repeater {
            model: popup.rows
            delegate: WorktreeRuleLine { width: popup.availableWidth }
        }
    }
}

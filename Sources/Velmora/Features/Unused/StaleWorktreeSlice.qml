// One row of the stale worktrees page's list: the card's slice with the
// entry row, its one action and the worktree's details. It reads the page
// through its list.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Features.Unused

UnusedRowList {
    id: slice
    required property int index
    required property var row  // untyped: a row of a C++ list model, a map of its texts
    readonly property StaleWorktreesList view: slice.ListView.view as StaleWorktreesList
    readonly property var action: slice.view.worktrees.revision >= 0 ? slice.view.worktrees.action(row.key) : ({})  // untyped: a JavaScript object
    x: slice.view.columnX
    width: slice.view.columnWidth
    rowIndex: index
    rowCount: slice.view.count
    UnusedEntryRow {
        objectName: "worktreeRow"
        width: slice.width
        row: slice.row
        appState: slice.view.appState
        isSelected: slice.view.worktrees.revision >= 0 && slice.view.worktrees.isSelected(slice.row.key)
        isExpanded: slice.view.worktrees.revision >= 0 && slice.view.worktrees.isExpanded(slice.row.key)
        actions: slice.action.title ? actionButton : null
        details: worktreeDetails
        onToggle: slice.view.worktrees.toggle(slice.row.key)
        onExpand: slice.view.worktrees.toggleExpanded(slice.row.key)
        Component {
            id: actionButton
            // (Read while the host drops it too: the row may have no action.)
            SecondaryButton {
                objectName: "worktreeAction"
                text: slice.action.title || ""
                buttonHeight: 26
                sidePadding: 9
                ToolTip.visible: hovering
                ToolTip.text: slice.action.help || ""
                ToolTip.delay: 600
                onClicked: slice.view.worktrees.runAction(slice.row.key)
            }
        }
        Component {
            id: worktreeDetails
            WorktreeEntryDetails {
                shown: UnusedTexts.worktreeDetails(slice.view.pageModel, slice.row.key)
                onPlan: (paths) => slice.view.worktrees.planPaths(paths)
            }
        }
    }
}

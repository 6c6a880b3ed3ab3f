// The stale worktrees page's lazy list: it holds the page, its worktrees
// model and its column, at most 1040 wide and centred, which its header and
// rows read through their ListView.view.
import QtQuick
import Velmora.State
import Velmora.Features.Unused

ListView {
    property StaleWorktreesPageModel worktrees
    property UnusedPageModel pageModel
    property VelmoraAppState appState
    readonly property real columnWidth: Math.max(0, Math.min(1040, width - 52))
    readonly property real columnX: Math.max(26, (width - columnWidth) / 2)
}

// The stale worktrees page: the back link, the group's icon and header with
// the census and the removal rule, the three tab tiles, the current tab's
// explain strip, the filter with the select-all button, and the tab's rows
// (each an entry row with its one action and the worktree's details), in one
// lazy ListView on the page colour, at most 1040 wide. It starts at its top.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Unused

Rectangle {
    id: worktreesPage
    objectName: "staleWorktreesPage"
    property UnusedPageModel pageModel
    property VelmoraAppState appState
    readonly property alias model: worktrees
    readonly property alias list: list
    color: Theme.colors.page

    StaleWorktreesPageModel {
        id: worktrees
        page: worktreesPage.pageModel
    }

    StaleWorktreesList {
        id: list
        objectName: "worktreeRows"
        anchors.fill: parent
        worktrees: worktreesPage.model
        pageModel: worktreesPage.pageModel
        appState: worktreesPage.appState
        topMargin: 22
        bottomMargin: 30
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: worktrees.rows

        header: StaleWorktreesHeader {}
        delegate: StaleWorktreeSlice {}
    }
}

// The page of one kind group: the back link, the group's icon and header,
// the filter field, the sort control and the select-all button over the
// card of its rows (each an entry row whose details are its item's), in one
// lazy ListView on the page colour, at most 1040 wide. It starts at its top.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State
import Velmora.Features.Unused

Rectangle {
    id: kindPage
    objectName: "unusedKindPage"
    property UnusedPageModel pageModel
    property VelmoraAppState appState
    readonly property alias model: kind
    readonly property alias list: list
    color: Theme.colors.page

    UnusedKindPageModel {
        id: kind
        page: kindPage.pageModel
    }

    UnusedKindList {
        id: list
        objectName: "kindRows"
        anchors.fill: parent
        kind: kindPage.model
        pageModel: kindPage.pageModel
        appState: kindPage.appState
        topMargin: 22
        bottomMargin: 30
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: kind.rows

        header: UnusedKindHeader {}
        delegate: UnusedKindSlice {}
    }
}

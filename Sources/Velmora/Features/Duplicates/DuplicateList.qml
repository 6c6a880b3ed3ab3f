// The duplicate groups of the shared model's result, in the finder's order,
// on one card without inset; rows are made lazily as they scroll into view,
// with a hairline above every row but the first. `header` (the page's hero
// and controls) scrolls with them.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State
import Velmora.Features.Duplicates

ListView {
    id: view
    objectName: "duplicateList"
    property VelmoraAppState appState
    // The page model; the shared one when unset.
    property QtObject pageModel: null
    // False while the page shows something else (a scan runs): no rows then.
    property bool showsRows: true
    readonly property DuplicateGroupListModel groups: DuplicateGroupListModel { model: view.pageModel }
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: showsRows ? groups : null
    ListTopKeeper { list: view }
    delegate: Item {
        id: slot
        required property int index
        required property string groupId
        required property var group  // untyped: a JavaScript object, the row's group values
        required property var copies  // untyped: a JavaScript object, the row's copy values
        required property bool isSelected
        required property bool isExpanded
        width: ListView.view.width
        height: groupRow.height
        // The card's edge around the rows.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: slot.index === 0 ? 0 : -1
            color: Theme.colors.card
            border.width: 1
            border.color: Theme.colors.line
            radius: 0
        }
        DuplicateGroupRow {
            id: groupRow
            x: 1
            width: parent.width - 2
            list: view.groups
            index: slot.index
            group: slot.group
            copies: slot.copies
            isSelected: slot.isSelected
            isExpanded: slot.isExpanded
            appState: view.appState
        }
    }
}

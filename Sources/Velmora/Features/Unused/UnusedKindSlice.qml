// One row of a kind page's list: the card's slice with the entry row, whose
// details are its item's. It reads the page through its list.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Features.Unused

UnusedRowList {
    id: slice
    required property int index
    required property var row  // untyped: a row of a C++ list model, a map of its texts
    readonly property UnusedKindList view: slice.ListView.view as UnusedKindList
    x: slice.view.columnX
    width: slice.view.columnWidth
    rowIndex: index
    rowCount: slice.view.count
    UnusedEntryRow {
        objectName: "kindRow"
        width: slice.width
        row: slice.row
        appState: slice.view.appState
        isSelected: slice.view.kind.revision >= 0 && slice.view.kind.isSelected(slice.row.key)
        isExpanded: slice.view.kind.revision >= 0 && slice.view.kind.isExpanded(slice.row.key)
        details: slice.view.kind.hasDetails(slice.row.key) ? itemDetails : null
        onToggle: slice.view.kind.toggle(slice.row.key)
        onExpand: slice.view.kind.toggleExpanded(slice.row.key)
        Component {
            id: itemDetails
            UnusedItemDetails { shown: UnusedTexts.itemDetails(slice.view.pageModel, slice.row.key) }
        }
    }
}

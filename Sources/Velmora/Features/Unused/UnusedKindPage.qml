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

    ListView {
        id: list
        objectName: "kindRows"
        anchors.fill: parent
        readonly property real columnWidth: Math.max(0, Math.min(1040, width - 52))
        readonly property real columnX: Math.max(26, (width - columnWidth) / 2)
        topMargin: 22
        bottomMargin: 30
        reuseItems: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: kind.rows

        header: Column {
            x: kindPage.list.columnX
            width: kindPage.list.columnWidth
            spacing: 12
            bottomPadding: 12
            UnusedBackLink { onBack: kind.back() }
            Row {
                width: parent.width
                spacing: 12
                UnusedKindIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                    symbol: kind.symbol
                    tint: kind.color
                }
                ViewHeader {
                    objectName: "kindHeader"
                    width: parent.width - 42
                    title: kind.title
                    subtitle: kind.subtitle
                }
            }
            Row {
                width: parent.width
                spacing: 8
                FilterField {
                    id: filter
                    width: Math.max(200, parent.width - sort.width - selectAll.width - 16)
                    placeholder: kind.placeholder
                    onTextChanged: kind.query = text
                    Binding { target: filter; property: "text"; value: kind.query }
                }
                SegmentedControl {
                    id: sort
                    objectName: "kindSort"
                    anchors.verticalCenter: parent.verticalCenter
                    options: kind.sortOptions
                    selection: kind.sort
                    onActivated: (value) => kind.sort = value
                }
                SecondaryButton {
                    id: selectAll
                    objectName: "kindSelectAll"
                    anchors.verticalCenter: parent.verticalCenter
                    text: kind.selectAllTitle
                    enabled: kind.selectAllEnabled
                    buttonHeight: 30
                    sidePadding: 12
                    onClicked: kind.toggleAll()
                }
            }
            UnusedRowList {
                objectName: "kindEmpty"
                visible: kindPage.list.count === 0
                width: parent.width
                empty: true
                emptyText: kind.emptyText
            }
        }

        delegate: UnusedRowList {
            id: slice
            required property int index
            required property var row  // untyped: a row of a C++ list model, a map of its texts
            x: kindPage.list.columnX
            width: kindPage.list.columnWidth
            rowIndex: index
            rowCount: kindPage.list.count
            UnusedEntryRow {
                objectName: "kindRow"
                width: slice.width
                row: slice.row
                appState: kindPage.appState
                isSelected: kind.revision >= 0 && kind.isSelected(slice.row.key)
                isExpanded: kind.revision >= 0 && kind.isExpanded(slice.row.key)
                details: kind.hasDetails(slice.row.key) ? itemDetails : null
                onToggle: kind.toggle(slice.row.key)
                onExpand: kind.toggleExpanded(slice.row.key)
                Component {
                    id: itemDetails
                    UnusedItemDetails { shown: UnusedTexts.itemDetails(kindPage.pageModel, slice.row.key) }
                }
            }
        }
    }
}

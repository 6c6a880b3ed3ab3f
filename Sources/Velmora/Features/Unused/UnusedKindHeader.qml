// The head of a kind page's list: the back link, the group's icon and
// header, and the filter field, the sort control and the select-all button;
// the empty card when no row is listed. It reads the page through its list.
import QtQuick
import Velmora.Design
import Velmora.Features.Unused

Column {
    id: header
    readonly property UnusedKindList view: header.ListView.view as UnusedKindList
    readonly property UnusedKindPageModel kind: header.view.kind
    x: header.view.columnX
    width: header.view.columnWidth
    spacing: 12
    bottomPadding: 12
    UnusedBackLink { onBack: header.kind.back() }
    Row {
        width: parent.width
        spacing: 12
        UnusedKindIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 30
            symbol: header.kind.symbol
            tint: header.kind.color
        }
        ViewHeader {
            objectName: "kindHeader"
            width: parent.width - 42
            title: header.kind.title
            subtitle: header.kind.subtitle
        }
    }
    Row {
        width: parent.width
        spacing: 8
        FilterField {
            id: filter
            width: Math.max(200, parent.width - sort.width - selectAll.width - 16)
            placeholder: header.kind.placeholder
            onTextChanged: header.kind.query = text
            Binding { target: filter; property: "text"; value: header.kind.query }
        }
        SegmentedControl {
            id: sort
            objectName: "kindSort"
            anchors.verticalCenter: parent.verticalCenter
            options: header.kind.sortOptions
            selection: header.kind.sort
            onActivated: (value) => header.kind.sort = value
        }
        SecondaryButton {
            id: selectAll
            objectName: "kindSelectAll"
            anchors.verticalCenter: parent.verticalCenter
            text: header.kind.selectAllTitle
            enabled: header.kind.selectAllEnabled
            buttonHeight: 30
            sidePadding: 12
            onClicked: header.kind.toggleAll()
        }
    }
    UnusedRowList {
        objectName: "kindEmpty"
        visible: header.view.count === 0
        width: parent.width
        empty: true
        emptyText: header.kind.emptyText
    }
}

// One slice of the card that holds an item list's rows, for the delegates
// of the page's ListView (the list is lazy: rows are made as they come into
// view, and this draws no scroll view of its own): the card's sides on every
// row, its rounded top on the first, its rounded bottom on the last, and a
// hairline above every row but the first. With `empty` set it is the whole
// card holding only the `emptyText`. A slice whose row takes the focus
// becomes the list's current item, so the focus stays with that row's entry
// when the list is filtered or re-sorted (the list's model moves its rows).
import QtQuick
import Velmora.Design

FocusScope {
    id: list
    objectName: "unusedRowList"
    property bool empty: false
    property string emptyText
    // The row's place in the list and the list's length.
    property int rowIndex: 0
    property int rowCount: 0
    default property alias rowContent: holder.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: slice.implicitHeight
    height: implicitHeight

    onActiveFocusChanged: {
        if (activeFocus && !empty && ListView.view) ListView.view.currentIndex = rowIndex
    }

    CardSlice {
        id: slice
        width: list.width
        first: list.empty || list.rowIndex === 0
        last: list.empty || list.rowIndex === list.rowCount - 1
        padding: 0

        Hairline {
            objectName: "rowHairline"
            visible: !list.empty && list.rowIndex > 0
            width: parent.width
        }
        Item {
            id: holder
            visible: !list.empty
            width: parent.width
            // By the list's own state, not the effective visibility, which
            // follows the ancestors and would make the height loop.
            height: !list.empty ? childrenRect.height : 0
        }
        Text {
            objectName: "emptyText"
            visible: list.empty
            width: parent.width
            height: list.empty ? implicitHeight : 0
            padding: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: list.emptyText
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 13  // 12.5 points, rounded as the theme rounds them
        }
    }
}

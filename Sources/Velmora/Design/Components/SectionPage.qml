// The scrolling frame of a section page: one column of blocks 16 pt apart,
// at most maxWidth wide, padded 22 / 26 / 30 and centred on the page colour,
// with the scroll indicator shown. `reveal` scrolls a block of the column
// into view.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

Rectangle {
    id: page
    required property real maxWidth
    default property alias content: column.data
    readonly property alias column: column
    readonly property alias flickable: scroll.contentItem

    color: Theme.colors.page

    // Scrolls the least that shows the item's top (and as much of it as fits),
    // once the column has placed it.
    function reveal(item) {
        column.forceLayout()
        const flick = scroll.contentItem
        const top = item.mapToItem(column, 0, 0).y + column.y
        const bottom = top + item.height
        const end = Math.max(0, flick.contentHeight - flick.height)
        let target = flick.contentY
        if (bottom > target + flick.height) target = bottom - flick.height
        if (top - 16 < target) target = top - 16
        flick.contentY = Math.max(0, Math.min(end, target))
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 22 + 30
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        background: null

        Column {
            id: column
            objectName: "pageColumn"
            y: 22
            width: Math.max(0, Math.min(page.maxWidth, scroll.availableWidth - 52))
            x: Math.max(26, (scroll.availableWidth - width) / 2)
            spacing: 16
        }
    }
}

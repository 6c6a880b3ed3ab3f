// The scrolling frame of a section page: one column of blocks 16 pt apart,
// at most maxWidth wide, padded 22 / 26 / 30 and centred on the page colour,
// with the scroll indicator shown.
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

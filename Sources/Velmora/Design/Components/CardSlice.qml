// A horizontal slice of a card, for cards whose rows are the delegates of a
// ListView: the card's sides on every slice, its rounded top and padding only
// on the first, its rounded bottom and padding only on the last. The content
// is padded at the sides as in Card.
import QtQuick
import Velmora.Design

Item {
    id: slice
    property bool first: false
    property bool last: false
    property real padding: 16
    property color fill: Theme.colors.card
    property color border: Theme.colors.line
    property color backdrop: Theme.colors.page
    default property alias content: body.data
    readonly property alias body: body

    // Far enough past the slice that the rounding of a cut-off end stays out of view.
    readonly property real overhang: 24

    implicitHeight: body.implicitHeight + (first ? padding : 0) + (last ? padding : 0)
    width: parent ? parent.width : implicitWidth
    clip: !(first && last)

    Card {
        objectName: "sliceFrame"
        y: slice.first ? 0 : -slice.overhang
        width: slice.width
        height: slice.height + (slice.first ? 0 : slice.overhang) + (slice.last ? 0 : slice.overhang)
        padding: 0
        fill: slice.fill
        border: slice.border
        backdrop: slice.backdrop
    }
    Column {
        id: body
        x: slice.padding
        y: slice.first ? slice.padding : 0
        width: slice.width - 2 * slice.padding
        spacing: 0
    }
}

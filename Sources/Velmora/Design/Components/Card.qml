// The standard card panel: the content padded on all sides, full width, on a
// rounded fill with a 1-pt border inside the outline. Its corners are cut by
// covering them in the backdrop colour (the page colour unless given).
import QtQuick
import Velmora.Design

Item {
    id: card
    property real padding: 16
    property color fill: Theme.colors.card
    property color border: Theme.colors.line
    property color backdrop: Theme.colors.page
    default property alias content: body.data
    readonly property alias body: body

    implicitWidth: body.implicitWidth + 2 * padding
    implicitHeight: body.implicitHeight + 2 * padding
    width: parent ? parent.width : implicitWidth
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: card.fill
    }
    Column {
        id: body
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 0
    }
    CornerCover {
        objectName: "cardCorners"
        anchors.fill: parent
        radius: 14
        backdrop: card.backdrop
        border: card.border
    }
}

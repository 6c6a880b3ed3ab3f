// The card style of the What's New drawings, laid under a card's content (it
// adds no padding): a rounded rectangle filled with the elevated colour, a
// lineStrong line inside its edge, and a painted shadow of black at `shadow`,
// blurred 12 and 6 points down.
import QtQuick
import Velmora.Design

Item {
    id: card
    property real radius: 12
    property real shadow: 0.5

    DropShadow {
        objectName: "cardShadow"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 24
        radius: card.radius
        blur: 12
        offsetY: 6
        color: Qt.rgba(0, 0, 0, card.shadow)
        visible: card.shadow > 0
    }
    Rectangle {
        objectName: "cardFace"
        anchors.fill: parent
        radius: card.radius
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
}

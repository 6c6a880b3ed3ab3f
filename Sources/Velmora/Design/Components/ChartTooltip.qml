// A chart's floating tooltip: a card (elevated at 0.96, a hairline border in
// lineStrong, radius 9, a painted black shadow at 0.5 with radius 15 and
// offset (0, 10)) at its content's size, centred on `centre`, taking no
// pointer hits. The content is a column of rows, 3 points apart, padded 10
// at the sides and `verticalPadding` above and below, as wide as its widest
// child needs (rows that take `contentWidth` as their width are measured by
// what they need, not by that width) and at least `minimumWidth` wide.
import QtQuick
import Velmora.Design

Item {
    id: card
    property point centre
    property real verticalPadding: 8
    property real minimumWidth: 0
    default property alias content: column.data
    readonly property real contentWidth: column.width

    width: column.width + 20
    height: column.implicitHeight + 2 * verticalPadding
    x: centre.x - width / 2
    y: centre.y - height / 2
    z: 2

    DropShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 30
        radius: 9
        blur: 15
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Qt.rgba(Theme.colors.elevated.r, Theme.colors.elevated.g, Theme.colors.elevated.b, 0.96)
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
    Column {
        id: column
        x: 10
        y: card.verticalPadding
        spacing: 3
        width: Math.ceil(Math.max(card.minimumWidth, card.widestChild()))
    }

    function widestChild() {
        let widest = 0
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth)
        return widest
    }
}

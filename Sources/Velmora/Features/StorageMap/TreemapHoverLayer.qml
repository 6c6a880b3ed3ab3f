// The highlight of the hovered tile: a leaf lit with a bright inner edge; a
// group with its header band lit (top corners round, bottom square) and a
// faint inner outline. Not animated, and never over the selected tile.
import QtQuick

Item {
    id: layer
    property var tile: null  // untyped: a TreemapTileValue, or null
    readonly property bool shown: tile !== null && tile !== undefined && !tile.isNullRect

    Rectangle {
        objectName: "hoverLeaf"
        visible: layer.shown && !layer.tile.isGroup
        x: layer.shown ? layer.tile.x : 0
        y: layer.shown ? layer.tile.y : 0
        width: layer.shown ? layer.tile.width : 0
        height: layer.shown ? layer.tile.height : 0
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.14)
        border.width: 1.5
        border.color: Qt.rgba(1, 1, 1, 0.85)
    }

    Item {
        objectName: "hoverGroup"
        visible: layer.shown && layer.tile.isGroup
        x: layer.shown ? layer.tile.x : 0
        y: layer.shown ? layer.tile.y : 0
        width: layer.shown ? layer.tile.width : 0
        height: layer.shown ? layer.tile.height : 0

        // The band: a rounded rectangle reaching past the band's foot, cut at it.
        Item {
            objectName: "hoverBand"
            width: parent.width
            height: Math.min(parent.height, 18)
            clip: true
            Rectangle {
                width: parent.width
                height: parent.height + 4
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.14)
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.22)
        }
    }
}

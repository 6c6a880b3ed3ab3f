// The frame of the selected tile: a 2-point accent ring at its edge with a
// page-coloured ring inside it, a light fill and an accent glow; at least 4
// by 4 points at the tile's top-left corner. It glides (ease-out, 0.12 s)
// when the selection moves, and shows nothing for a tile with no rectangle.
import QtQuick
import Velmora.Design
import Velmora.Features.StorageMap

Item {
    id: layer
    property var tile: null  // untyped: a TreemapTileValue, or null
    readonly property bool shown: tile !== null && tile !== undefined && !tile.isNullRect

    Item {
        id: frame
        objectName: "selectionFrame"
        visible: layer.shown
        x: layer.shown ? layer.tile.x : 0
        y: layer.shown ? layer.tile.y : 0
        width: layer.shown ? Math.max(layer.tile.width, 4) : 0
        height: layer.shown ? Math.max(layer.tile.height, 4) : 0

        Behavior on x { enabled: !Motion.reduceMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        Behavior on y { enabled: !Motion.reduceMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        Behavior on width { enabled: !Motion.reduceMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        Behavior on height { enabled: !Motion.reduceMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

        TreemapSelectionGlow {
            anchors.fill: parent
            anchors.margins: -margin
            color: Qt.rgba(Theme.colors.accentB.r, Theme.colors.accentB.g, Theme.colors.accentB.b, 0.55)
        }
        Rectangle {
            objectName: "selectionFill"
            anchors.fill: parent
            radius: 5
            color: layer.shown && layer.tile.isGroup
                   ? Qt.rgba(Theme.colors.accentSoft.r, Theme.colors.accentSoft.g, Theme.colors.accentSoft.b,
                             Theme.colors.accentSoft.a * 0.5)
                   : Qt.rgba(1, 1, 1, 0.1)
            border.width: 4
            border.color: Qt.rgba(Theme.colors.page.r, Theme.colors.page.g, Theme.colors.page.b, 0.85)
        }
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.accentB
        }
    }
}

// An icon on a glossy tile of the What's New drawings: `symbol` in white at
// 95 %, 0.46 of the tile's `side`, on a tile of `color` with corners of
// 0.27 x side.
import QtQuick
import Velmora.Design

Item {
    id: tile
    property string symbol
    property color color
    property real side: 40
    width: side
    height: side

    IllustrationTile {
        anchors.fill: parent
        color: tile.color
        cornerRadius: 0.27 * tile.side
    }
    Image {
        objectName: "tileSymbol"
        anchors.centerIn: parent
        sourceSize.width: Math.round(0.46 * tile.side); sourceSize.height: Math.round(0.46 * tile.side)
        source: tile.symbol.length > 0
                ? SymbolImage.source(tile.symbol, Qt.rgba(1, 1, 1, 0.95))
                : ""
    }
}

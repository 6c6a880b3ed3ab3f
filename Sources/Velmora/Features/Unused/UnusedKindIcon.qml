// A kind group's symbol in its colour, on a rounded square of the same colour
// at 18 %: the symbol at 0.42 of the side, the corners at 0.26.
import QtQuick
import Velmora.Design

Rectangle {
    id: icon
    property string symbol: "doc"
    property color tint: "#4A7DFF"
    property real size: 34
    width: size
    height: size
    radius: 0.26 * size
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.18)
    Accessible.ignored: true
    Image {
        objectName: "kindSymbol"
        anchors.centerIn: parent
        source: SymbolImage.source(icon.symbol, icon.tint)
        sourceSize.width: Math.round(0.42 * icon.size); sourceSize.height: Math.round(0.42 * icon.size)
    }
}

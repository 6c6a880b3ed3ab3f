// The bare checkbox: the accent square with a check (or a dash when only
// mixed), else an empty square with a strong border.
import QtQuick
import Velmora.Design

Item {
    id: glyph
    property bool isOn: false
    property bool mixed: false
    readonly property string symbol: (isOn || mixed) ? (mixed && !isOn ? "minus" : "checkmark") : ""
    width: 16
    height: 16
    Accessible.ignored: true

    GradientFill {
        anchors.fill: parent
        visible: glyph.isOn || glyph.mixed
        radius: 5
        colors: [Theme.colors.accentA, Theme.colors.accentB]
    }
    Image {
        objectName: "checkSymbol"
        anchors.centerIn: parent
        visible: glyph.symbol !== ""
        source: glyph.symbol !== "" ? SymbolImage.source(glyph.symbol, "#ffffff") : ""
        sourceSize.width: 10; sourceSize.height: 10
    }
    Rectangle {
        anchors.fill: parent
        visible: !glyph.isOn && !glyph.mixed
        radius: 5
        color: Theme.colors.elevated
        border.width: 1.5
        border.color: Theme.colors.lineStrong
    }
}

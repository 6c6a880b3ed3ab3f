// The caption under text a model wrote: the model's symbol, then `text` as
// given (never looked up), wrapping onto as many lines as it needs.
import QtQuick
import Velmora.Design

Row {
    id: label
    property string text: ""
    spacing: 5

    Image {
        objectName: "labelSymbol"
        y: Math.max(0, (caption.font.pixelSize - 10) / 2)
        sourceSize.width: 10; sourceSize.height: 10
        source: SymbolImage.source("apple.intelligence", Theme.colors.fg3)
    }
    Text {
        id: caption
        objectName: "labelText"
        width: label.width > 0 ? Math.max(0, label.width - 15) : implicitWidth
        text: label.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.colors.fg3
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
}

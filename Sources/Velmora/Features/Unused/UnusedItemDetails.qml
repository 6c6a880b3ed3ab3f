// An unused item's details: every signal the rule weighed (symbol in the
// verdict's colour, detail, source and date, at most five item lines, each
// on one line shortened in the middle), then
// its path, what removing it does and, for what cannot come back, a note.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

DetailsBox {
    id: details
    // UnusedTexts.itemDetails: {signals, lines}
    property var shown: ({})  // untyped: a JavaScript object

    Repeater {
        model: details.shown.signals || []
        delegate: Column {
            id: signalLine
            required property var modelData  // untyped: a row of a JavaScript array model
            width: parent.width
            spacing: 5
            Row {
                spacing: 8
                Item {
                    width: 14
                    height: 14
                    Image {
                        anchors.centerIn: parent
                        source: SymbolImage.source(signalLine.modelData.symbol,
                                Theme.colors[signalLine.modelData.symbolTone])
                        sourceSize.width: 10
                        sourceSize.height: 10
                    }
                }
                Text {
                    objectName: "signalDetail"
                    text: signalLine.modelData.detail
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
                Text {
                    objectName: "signalSource"
                    text: signalLine.modelData.source
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 12
                }
            }
            Repeater {
                model: signalLine.modelData.items
                delegate: Text {
                    required property string modelData
                    objectName: "signalItem"
                    x: 22
                    width: signalLine.width - 22
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
            }
        }
    }
    Repeater {
        model: details.shown.lines || []
        delegate: DetailLine {
            required property var modelData  // untyped: a row of a JavaScript array model
            objectName: "itemLine"
            key: modelData.key
            value: modelData.value
            mono: modelData.mono
            tone: modelData.tone
        }
    }
}

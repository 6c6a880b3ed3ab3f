// One kind of item in the two-signal rule: its symbol, and the kind's name
// over what counts as unused for it; dimmed, the line saying why, where the
// rule cannot apply on this system. `modelData` is one row of
// UnusedTexts.ruleRows, {symbol, title, line, applies}.
import QtQuick
import Velmora.Design

Row {
    id: rule
    objectName: "ruleRow"
    required property var modelData  // untyped: a row of a JavaScript array model
    spacing: 8
    opacity: rule.modelData.applies ? 1 : 0.5
    Item {
        width: 16
        height: 14
        Image {
            anchors.centerIn: parent
            source: SymbolImage.source(rule.modelData.symbol, Theme.colors.accentText)
            sourceSize.width: 11
            sourceSize.height: 11
        }
    }
    Column {
        width: rule.width - 16 - rule.spacing
        spacing: 1
        Text {
            width: parent.width
            text: rule.modelData.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "ruleLine"
            width: parent.width
            text: rule.modelData.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
        }
    }
}

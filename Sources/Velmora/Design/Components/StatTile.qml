// A small bordered tile: an upper-case label over a monospaced value cut to
// one line.
import QtQuick
import Velmora.Design

Rectangle {
    id: tile
    property string label
    property string value

    // As wide as the label or the value needs: the value's own width is
    // bound to the tile's, so the column alone would only count the label.
    implicitWidth: Math.max(labelText.implicitWidth, valueText.implicitWidth) + 24
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.line

    Column {
        id: column
        x: 12
        y: 10
        width: tile.width - 24
        spacing: 2
        Text {
            id: labelText
            objectName: "statLabel"
            text: tile.label.toUpperCase()
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
            font.letterSpacing: 0.6
        }
        Text {
            id: valueText
            objectName: "statValue"
            width: parent.width
            text: tile.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            color: Theme.colors.fg
            font.family: Theme.fonts.mono.family
            font.pixelSize: 15
        }
    }
}

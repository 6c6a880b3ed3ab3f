// The categories of an answer: one stacked bar, largest first, and below it a
// row per category with its swatch, name, share and size.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

Column {
    id: bars
    property var block: ({})  // untyped: a JavaScript object
    spacing: 8

    StackedTrack {
        objectName: "categoryTrack"
        width: bars.width
        height: 10
        segments: bars.block.segments || []
        scale: bars.block.scale || 1
        cornerRadius: 4
        gap: 2
        trackColor: Qt.rgba(1, 1, 1, 0.03)
        brighten: false
    }
    RowList {
        objectName: "categoryRows"
        width: bars.width
        model: bars.block.rows || []
        delegate: ListRow {
            id: listRowDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            RowLayout {
                width: parent.width
                spacing: 10
                Swatch { size: 8; color: listRowDelegate.modelData.color }
                Text {
                    objectName: "categoryName"
                    text: listRowDelegate.modelData.name
                    textFormat: Text.PlainText
                    color: Theme.colors.fg
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "categoryShare"
                    text: listRowDelegate.modelData.share
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.mono.family
                    font.pixelSize: 11
                }
                SizeColumn { text: listRowDelegate.modelData.sizeText }
            }
        }
    }
}

// A row of swatches with labels under a chart; items: [{label, color}].
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Row {
    id: legend
    property var items: []  // untyped: a JavaScript array
    spacing: 16
    Repeater {
        model: legend.items
        Row {
            id: entry
            required property var modelData  // untyped: a row of a JavaScript array model
            spacing: 6
            Swatch {
                anchors.verticalCenter: parent.verticalCenter
                size: 8
                color: entry.modelData.color
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.label
                textFormat: Text.PlainText
                color: Theme.colors.fg2
                font.family: Theme.fonts.body.family
                font.pixelSize: 11
            }
        }
    }
}

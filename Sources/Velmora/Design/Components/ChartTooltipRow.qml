// One row of a chart tooltip: a swatch, a label and, after at least 12
// points, the value in the mono face (semibold when `strong`).
import QtQuick
import QtQuick.Layouts
import Velmora.Design

RowLayout {
    property color swatch
    property string label
    property string value
    property int textSize: 11
    property color textColor: Theme.colors.fg
    property bool strong: true
    spacing: 6
    Swatch { size: 8; color: parent.swatch }
    Text {
        text: parent.label
        textFormat: Text.PlainText
        color: parent.textColor
        font.family: Theme.fonts.body.family
        font.pixelSize: parent.textSize
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
    Text {
        objectName: "value"
        text: parent.value
        textFormat: Text.PlainText
        color: parent.textColor
        font.family: Theme.fonts.mono.family
        font.pixelSize: parent.textSize
        font.weight: parent.strong ? Font.DemiBold : Font.Normal
    }
}

// One labelled field of the problem-report form: the label, and on the same
// line at the far end a length counter once the text nears its limit (red
// once over it); the field itself goes below.
import QtQuick
import Velmora.Design

Column {
    id: row
    property string label: ""
    // "" for no counter.
    property string counterText: ""
    property bool counterOver: false

    spacing: 6

    Item {
        width: row.width
        height: Math.max(labelText.implicitHeight, counter.implicitHeight)
        Text {
            id: labelText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            color: Theme.colors.fg2
            font.family: Theme.fonts.body.family
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        Text {
            id: counter
            objectName: "fieldCounter"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.counterText !== ""
            text: row.counterText
            textFormat: Text.PlainText
            color: row.counterOver ? Theme.colors.dangerText : Theme.colors.fg3
            // Tabular digits, so that the count does not jitter while typing.
            font.family: Theme.fonts.kpi.family
            font.pixelSize: 11
        }
    }
}

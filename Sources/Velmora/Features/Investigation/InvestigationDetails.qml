// The investigation's raw figures: label and value rows, the labels in one
// column, the values selectable and wrapping.
import QtQuick
import QtQuick.Layouts
import Velmora.Design

GridLayout {
    property var rows: []  // untyped: a JavaScript array
    width: parent ? parent.width : implicitWidth
    columns: 2
    columnSpacing: 12
    rowSpacing: 6
    Repeater {
        model: parent.rows.length * 2
        Loader {
            required property int index
            readonly property var entry: parent.rows[Math.floor(index / 2)]
            readonly property bool label: index % 2 === 0
            Layout.fillWidth: !label
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            sourceComponent: label ? labelText : valueText
            Component {
                id: labelText
                Text {
                    text: entry.label
                    textFormat: Text.PlainText
                    color: Theme.colors.fg3
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
            }
            Component {
                id: valueText
                TextEdit {
                    width: parent ? parent.width : implicitWidth
                    text: entry.value
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Theme.colors.fg2
                    font.family: Theme.fonts.body.family
                    font.pixelSize: 11
                }
            }
        }
    }
}

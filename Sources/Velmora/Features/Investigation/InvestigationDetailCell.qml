// One cell of the investigation's raw figures: a row's label, or its value
// (selectable and wrapping). The text reaches the cell as its parent.
import QtQuick
import Velmora.Design

Loader {
    property var entry: ({})  // untyped: a JavaScript object
    property bool label: false
    sourceComponent: label ? labelText : valueText
    Component {
        id: labelText
        Text {
            readonly property InvestigationDetailCell cell: parent as InvestigationDetailCell
            text: cell ? cell.entry.label : ""
            textFormat: Text.PlainText
            color: Theme.colors.fg3
            font.family: Theme.fonts.body.family
            font.pixelSize: 11
        }
    }
    Component {
        id: valueText
        TextEdit {
            readonly property InvestigationDetailCell cell: parent as InvestigationDetailCell
            width: parent ? parent.width : implicitWidth
            text: cell ? cell.entry.value : ""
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

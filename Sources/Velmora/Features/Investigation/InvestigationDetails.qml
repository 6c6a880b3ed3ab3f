// The investigation's raw figures: label and value rows, the labels in one
// column, the values selectable and wrapping.
import QtQuick
import QtQuick.Layouts

GridLayout {
    id: grid
    property var rows: []  // untyped: a JavaScript array
    width: parent ? parent.width : implicitWidth
    columns: 2
    columnSpacing: 12
    rowSpacing: 6
    Repeater {
        // Two cells a row: its label, its value.
        model: grid.rows.reduce((cells, row) => cells.concat([{entry: row, label: true}, {entry: row, label: false}]), [])
        InvestigationDetailCell {
            required property var modelData  // untyped: a row of a JavaScript array model
            entry: modelData.entry
            label: modelData.label
            Layout.fillWidth: !label
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        }
    }
}

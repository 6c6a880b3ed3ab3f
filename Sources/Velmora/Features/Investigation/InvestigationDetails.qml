// The investigation's raw figures: label and value rows, the labels in one
// column as wide as the widest of them, the values selectable and wrapping.
// A column of rows rather than a grid: the rows are made afresh with every
// investigation, and a Layout keeps a Repeater's removed cells.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

Column {
    id: grid
    property var rows: []  // untyped: a JavaScript array
    readonly property real columnSpacing: 12
    readonly property real labelWidth: Math.ceil(grid.rows.reduce(
        (widest, row) => Math.max(widest, labelMetrics.advanceWidth(row.label || "")), 0))
    width: parent ? parent.width : implicitWidth
    spacing: 6
    FontMetrics {
        id: labelMetrics
        font.family: Theme.fonts.body.family
        font.pixelSize: 11
    }
    Repeater {
        model: grid.rows
        Item {
            id: detailRow
            required property var modelData  // untyped: a row of a JavaScript array model
            width: grid.width
            height: Math.max(labelCell.implicitHeight, valueCell.implicitHeight)
            InvestigationDetailCell {
                id: labelCell
                width: grid.labelWidth
                entry: detailRow.modelData
                label: true
            }
            InvestigationDetailCell {
                id: valueCell
                x: grid.labelWidth + grid.columnSpacing
                width: Math.max(0, grid.width - x)
                entry: detailRow.modelData
                label: false
            }
        }
    }
}

// The children of a folder, each with its share of the folder as a meter.
import QtQuick
import Velmora

RowList {
    property var block: ({})
    model: block.rows || []
    delegate: ListRow {
        first: index === 0
        PathRow { width: parent.width; row: modelData }
    }
}

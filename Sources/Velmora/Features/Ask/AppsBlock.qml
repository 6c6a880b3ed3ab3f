// Applications by size, one row each.
import QtQuick
import Velmora

RowList {
    property var block: ({})
    model: block.rows || []
    delegate: ListRow {
        required property var modelData
        required property int index
        first: index === 0
        AppRow { width: parent.width; app: modelData }
    }
}

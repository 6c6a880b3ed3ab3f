// Applications by size, one row each.
import QtQuick

RowList {
    property var block: ({})  // untyped: a JavaScript object
    model: block.rows || []
    delegate: ListRow {
        id: listRowDelegate
        required property var modelData  // untyped: a row of a JavaScript array model
        required property int index
        first: index === 0
        AppRow { width: parent.width; app: listRowDelegate.modelData }
    }
}

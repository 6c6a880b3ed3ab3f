// The children of a folder, each with its share of the folder as a meter.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.State

RowList {
    id: foldersBlock
    property var block: ({})  // untyped: a JavaScript object
    // Handed to the explain buttons of the rows.
    required property VelmoraAppState appState
    model: block.rows || []
    delegate: ListRow {
        id: listRowDelegate
        required property var modelData  // untyped: a row of a JavaScript array model
        required property int index
        first: index === 0
        PathRow { appState: foldersBlock.appState; width: parent.width; row: listRowDelegate.modelData }
    }
}

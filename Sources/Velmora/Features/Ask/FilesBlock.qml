// The files of an answer: the warning that never-opened was not applied when
// the search could not, then a row per file.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State

Column {
    id: files
    property var block: ({})  // untyped: a JavaScript object
    // Handed to the explain buttons of the rows.
    required property VelmoraAppState appState
    spacing: 8

    Pill {
        objectName: "notApplied"
        visible: files.block.notApplied === true
        text: files.block.notAppliedText || ""
        tone: "warn"
        systemImage: "exclamationmark.triangle"
    }
    RowList {
        width: files.width
        model: files.block.rows || []
        delegate: ListRow {
            id: listRowDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            PathRow { appState: files.appState; width: parent.width; row: listRowDelegate.modelData }
        }
    }
}

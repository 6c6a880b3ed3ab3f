// What a date range holds: three figures, the categories as chips, the
// folders that received the most, and the largest files.
pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.State

Column {
    id: range
    property var block: ({})  // untyped: a JavaScript object
    // Handed to the explain buttons of the rows.
    required property VelmoraAppState appState
    readonly property var folders: block.folders || []  // untyped: a JavaScript array
    readonly property var files: block.files || []  // untyped: a JavaScript array
    spacing: 10

    Row {
        spacing: 8
        Repeater {
            model: range.block.tiles || []
            StatTile { required property var modelData; objectName: "rangeTile"; label: modelData.label; value: modelData.value }  // untyped: a row of a JavaScript array model
        }
    }
    FlowChips {
        objectName: "rangeCategories"
        width: range.width
        chips: range.block.chips || []
        tone: "grey"
    }
    Eyebrow {
        visible: range.folders.length > 0
        caption: range.block.foldersTitle || ""
        color: Theme.colors.fg3
    }
    RowList {
        objectName: "rangeFolders"
        width: range.width
        model: range.folders
        delegate: ListRow {
            id: listRowDelegate
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            PathRow { appState: range.appState; width: parent.width; row: listRowDelegate.modelData }
        }
    }
    Eyebrow {
        visible: range.files.length > 0
        caption: range.block.filesTitle || ""
        color: Theme.colors.fg3
    }
    RowList {
        objectName: "rangeFiles"
        width: range.width
        model: range.files
        delegate: ListRow {
            id: listRowDelegate2
            required property var modelData  // untyped: a row of a JavaScript array model
            required property int index
            first: index === 0
            PathRow { appState: range.appState; width: parent.width; row: listRowDelegate2.modelData }
        }
    }
}

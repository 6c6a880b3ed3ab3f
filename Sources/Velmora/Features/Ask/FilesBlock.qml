// The files of an answer: the warning that never-opened was not applied when
// the search could not, then a row per file.
import QtQuick
import Velmora

Column {
    id: files
    property var block: ({})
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
            first: index === 0
            PathRow { width: parent.width; row: modelData }
        }
    }
}

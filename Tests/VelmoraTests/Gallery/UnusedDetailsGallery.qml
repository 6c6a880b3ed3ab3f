// Expanded rows' details and the rows of the Unused section, for
// scripts/screenshots.sh: an item with a blocker, unused and context signals
// ("item"), a merged whole worktree ("whole"), an unmerged worktree's build
// entry with its three buttons ("build"), and a list under its filter field
// (focused, nothing typed: the rows are not filtered here) with a protected, a
// destructive (selected), a blocked and a context-signal row, the first
// expanded ("rows").
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Unused
import VelmoraFakes

Window {
    id: window
    property string scene: "item"
    width: scene === "rows" ? 900 : 760
    height: scene === "rows" ? 860 : scene === "item" ? 300 : 280
    color: Theme.colors.page

    UnusedWorld { id: unused }

    Loader {
        x: 24
        y: 24
        width: window.width - 48
        sourceComponent: window.scene === "rows" ? rowList : window.scene === "item" ? itemDetails : worktreeDetails
    }
    Component {
        id: itemDetails
        UnusedItemDetails { shown: unused.details("item") }
    }
    Component {
        id: worktreeDetails
        WorktreeEntryDetails { shown: unused.details(window.scene) }
    }
    Component {
        id: rowList
        Column {
            spacing: 12
            readonly property var rows: unused.rows()
            FilterField {
                id: field
                width: 320
                placeholder: qsTr("Filter documents")
                Component.onCompleted: input.forceActiveFocus()
            }
            Column {
                width: parent.width
                Repeater {
                    model: parent.parent.rows
                    delegate: UnusedRowList {
                        required property var modelData
                        required property int index
                        rowIndex: index
                        rowCount: parent.parent.rows.length
                        width: parent.width
                        UnusedEntryRow {
                            width: parent.width
                            row: modelData
                            isSelected: index === 2
                            isExpanded: index === 0
                            details: Component { UnusedItemDetails { shown: unused.details("item") } }
                        }
                    }
                }
            }
        }
    }
}

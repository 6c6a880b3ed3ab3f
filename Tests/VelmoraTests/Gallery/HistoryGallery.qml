// The History page over a real application state and scripted history and
// ledger, for scripts/screenshots.sh: empty, reading (skeleton rows), full,
// interrupted runs, a Trash run (beside a run during which free space fell) as it ran,
// after the Trash was emptied and after an undo, a run of Trash moves beside a tool's clean, and
// a Trash run whose put-back the ledger could not record.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.History
import VelmoraFakes

Window {
    id: window
    // empty, reading, full, interrupted, trash-run, trash-emptied, undone, mixed or unrecorded.
    property string scene: "full"
    width: 1100
    height: 760
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    HistoryWorld { id: history; world: toolbar }

    HistoryView {
        id: page
        objectName: "historyPage"
        anchors.fill: parent
        appState: toolbar.state
    }

    Component.onCompleted: history.fill(scene, page.model)
}

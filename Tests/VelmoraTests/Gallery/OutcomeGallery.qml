// What a reclaim did, in a 620-wide sheet frame over scripted sessions, for
// scripts/screenshots.sh: all gone, failures, totals updating and then at
// next scan, a clone swap with the Trash note, undo failures, free space
// settling, a shortfall (the Mac's words, whose reasons Linux never has), a
// Trash run as it ran, after the Trash was emptied and after an undo, a run
// during which free space fell, a mixed run (caches to the Trash beside a
// tool's clean), partly failed runs (a duplicate copy to the Trash beside one
// that changed, and a mixed run with a failed clean), and the regrowth pill
// in both forms.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    // gone, failures, updating, totals-later, clone, undo-failures, settling,
    // shortfall, trash-run, trash-emptied, undone, fell, mixed, partial,
    // partial-mixed or regrowth.
    property string scene: "gone"
    width: 700
    height: 760
    color: Theme.colors.page

    OutcomeWorld { id: world }

    Rectangle {
        x: 40
        y: 30
        width: 620
        height: 700
        radius: 14
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.line

        ReclaimOutcomeView {
            id: view
            objectName: "outcomeView"
            visible: window.scene !== "regrowth"
            x: 22
            y: 22
            width: 620 - 44
            openTrash: function() { world.openTrash() }
        }

        Column {
            visible: window.scene === "regrowth"
            x: 22
            y: 22
            spacing: 14
            RegrowthPill {
                cameBackBytes: 1234000000
                since: new Date().getTime() - 3 * 24 * 3600 * 1000
            }
            RegrowthPill {
                cameBackBytes: 1234000000
                since: new Date().getTime() - 3 * 24 * 3600 * 1000
                compact: true
            }
        }
    }

    Component.onCompleted: {
        if (scene === "regrowth") return
        const states = { "totals-later": "updating", "undo-failures": "undoFailures", "trash-run": "trashRun",
                         "trash-emptied": "trashEmptied", "partial-mixed": "partialMixed" }
        const state = states[scene] !== undefined ? states[scene] : scene
        if (scene === "shortfall") world.useMacWords(view.model)
        view.session = world.session(state)
        if (scene === "totals-later") world.finishTotals(view.session)
    }
}

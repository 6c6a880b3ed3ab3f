// The reclaim sheet over a real application state and scripted sessions, for
// scripts/screenshots.sh: the review of a mixed plan (tiers, gone and
// protected rows, a worktree removal with its details open, the warnings),
// running, blocked with its error line, the result, a plan whose items were
// all left out as never reclaimed, a plan that names what it left out, an
// app removal, and plans of items their
// own tool cleans; plans of one item and of many, the sheet as tall as
// what it shows.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    // review, running, blocked, result, left-out, app-removal, docker-prune
    // (Docker's whole prune) or mixed-tool (Trash moves beside items their
    // tool cleans), one-item or many-items (60 Trash moves), mixed-left-out
    // (three files with a protected folder and two model blobs left out).
    property string scene: "review"
    width: 700
    height: 1000
    color: Theme.colors.page

    ToolbarWorld { id: toolbar }
    SheetWorld { id: sheets; world: toolbar }

    ReclaimSheet {
        id: sheet
        objectName: "reclaimSheet"
        x: 40
        y: 30
        width: 620
        appState: toolbar.state
    }

    Component.onCompleted: {
        sheet.session = scene === "one-item" ? sheets.ofItems(1)
                      : scene === "many-items" ? sheets.ofItems(60)
                      : scene === "mixed-left-out" ? sheets.session(scene) : sheets.scripted(scene)
    }
}

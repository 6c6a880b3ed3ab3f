// The reclaim sheet's review with its summary card on a scripted on-device
// model, for scripts/screenshots.sh: `script` is waiting, streaming, done or
// failed (the collapsed scene clicks the card's header while streaming).
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Reclaim
import VelmoraFakes

Window {
    id: window
    property string script: "waiting"
    width: 700
    height: 1000
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    ToolbarWorld { id: toolbar }
    SheetWorld { id: sheets; world: toolbar }
    PlanSummaryScript { id: summary }

    ReclaimSheet {
        id: sheet
        objectName: "reclaimSheet"
        x: 40
        y: 30
        width: 620
        appState: toolbar.state
        Component.onCompleted: {
            sheet.session = sheets.scripted("review")
            summary.attach(sheet, window.script)
        }
    }
}

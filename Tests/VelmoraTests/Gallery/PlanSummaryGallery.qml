// The reclaim sheet's summary card in each of its states, drawn as the sheet
// binds it (the on-device model taken as available): waiting, streaming,
// done, failed, collapsed while streaming, and ended without text.
import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Features.Reclaim

Window {
    id: window
    width: 620
    height: 900
    color: Theme.colors.page

    Component.onCompleted: Motion.freeze(0)

    readonly property string label: "Summary generated on this computer by an on-device model. The table below is the exact plan."
    readonly property string done: "This plan frees 3.8 GB in 4 items, most of it from the pip cache and a project's node_modules. A git worktree needs a confirmation, and a container database is marked destructive."

    Column {
        x: 20
        y: 20
        width: 560
        spacing: 14
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true; streaming: true }
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true; streaming: true; text: "This plan frees 3.8 GB in 4 items, most of it" }
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true; text: window.done }
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true; text: "This plan frees"; errorText: "Blocked by the on-device model's safety rules. Try plainer words." }
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true; streaming: true; expanded: false; text: "This plan frees" }
        PlanSummarySection { width: parent.width; available: true; label: window.label; started: true }
    }
}

// The popover that shows one path's explanation panel: the explain button's,
// and the one the Storage Map page opens on a folder left to investigate.
// `drill` (a function taking a folder path, or null) closes the popover
// first, then runs. Escape and a press outside close it.
import QtQuick
import Velmora
import QtQuick.Controls.Basic

Popup {
    id: popover
    property string path: ""
    property var allocSize: undefined
    // The application state the panel reads its facts from.
    property var appState: null
    property var drill: null
    property bool startExpanded: false
    property bool startInvestigating: false
    readonly property alias panel: panel

    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    background: Rectangle {
        radius: 10
        color: Theme.colors.elevated
        border.width: 1
        border.color: Theme.colors.lineStrong
    }
    contentItem: ExplainPathPanel {
        id: panel
        path: popover.path
        allocSize: popover.allocSize
        appState: popover.appState
        startExpanded: popover.startExpanded
        startInvestigating: popover.startInvestigating
        onCloseRequested: popover.close()
        onDrillRequested: (folder) => {
            popover.close()
            if (popover.drill) popover.drill(folder)
        }
    }
}

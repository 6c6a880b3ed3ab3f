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
    property var drill: null
    property bool startExpanded: false
    property bool startInvestigating: false
    readonly property alias panel: panel

    padding: 14
    // The panel's own width (a column's implicit width would follow its texts).
    contentWidth: panel.preferredWidth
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
        startExpanded: popover.startExpanded
        startInvestigating: popover.startInvestigating
        drill: popover.drill ? function(folder) {
            popover.close()
            popover.drill(folder)
        } : null
        onCloseRequested: popover.close()
    }
}

// The popover that shows one path's explanation panel: the explain button's,
// and the one the Storage Map page opens on a folder left to investigate.
// `drill` (a function taking a folder path, or null) closes the popover
// first, then runs. Escape and a press outside close it. Every presentation
// makes a fresh panel, which loads its facts anew; closing ends it (and what
// its models still run for it).
import QtQuick
import QtQuick.Controls.Basic
import Velmora.State

Popup {
    id: popover
    property string path: ""
    property var allocSize: undefined
    // The application state the panel reads its facts from.
    required property VelmoraAppState appState
    property var drill: null
    property bool startExpanded: false
    property bool startInvestigating: false
    // The panel while the popover shows; null otherwise.
    readonly property var panel: loader.item

    padding: 0
    topPadding: frame.boxTop
    // The panel's width before it exists, so a host placing the popover by
    // its width sees no change when the panel is made.
    width: 420
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // Where, from the popover's left edge, the button it opens from stands:
    // the arrow points there; none when below 0 (the default).
    property real arrowX: -1
    background: ExplainPopoverFrame { id: frame; arrowX: popover.arrowX }
    contentItem: Loader {
        id: loader
        active: popover.visible
        sourceComponent: ExplainPathPanel {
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
}

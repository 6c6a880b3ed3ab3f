// The popover that shows one path's explanation panel: the explain button's,
// and the one the Storage Map page opens on a folder left to investigate.
// It opens below what it opens from (its parent), left edges aligned, and
// stays inside the window: flipped to the other side or shifted in where
// there is no room (PopoverPlacement); a host may place it otherwise.
// `drill` (a function taking a folder path, or null) closes the popover
// first, then runs. Escape and a press outside close it. Every presentation
// makes a fresh panel, which loads its facts anew; closing ends it (and what
// its models still run for it).
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.State

Popup {
    id: popover
    property string path: ""
    property var allocSize: undefined  // untyped: a number of bytes, or undefined when unknown
    // The application state the panel reads its facts from.
    required property VelmoraAppState appState
    property var drill: null  // untyped: a function taking a folder path, or null
    property bool startExpanded: false
    property bool startInvestigating: false
    // The panel while the popover shows; null otherwise.
    readonly property ExplainPathPanel panel: contentItem ? (contentItem as Loader).item as ExplainPathPanel : null

    // Placed by its content's height and the arrow's room, which stay the
    // same on either side (its paddings follow the side it opens on).
    readonly property real arrowRoom: arrowX >= 0 ? 6 : 0
    readonly property point placed: visible
        ? PopoverPlacement.below(parent, width, implicitContentHeight + arrowRoom, 6) : Qt.point(0, 6)
    // Above what it opens from: its arrow stands on its bottom edge.
    readonly property bool opensAbove: placed.y < 0
    x: placed.x
    y: placed.y
    margins: PopoverPlacement.margin
    padding: 0
    topPadding: background ? (background as ExplainPopoverFrame).boxTop : 0
    bottomPadding: background ? (background as ExplainPopoverFrame).boxBottom : 0
    // The panel's width before it exists, so a host placing the popover by
    // its width sees no change when the panel is made.
    width: 420
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    // Where, from the popover's left edge, the button it opens from stands:
    // the arrow points there; none when below 0 (the default).
    property real arrowX: -1
    background: ExplainPopoverFrame {
        arrowX: popover.arrowX
        arrowBelow: popover.opensAbove
    }
    contentItem: ExplainPanelLoader {
        active: popover.visible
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
        sourceComponent: ExplainPathPanel {
            readonly property ExplainPanelLoader host: parent as ExplainPanelLoader
            path: host ? host.path : ""
            allocSize: host ? host.allocSize : undefined
            appState: host ? host.appState : null
            startExpanded: host !== null && host.startExpanded
            startInvestigating: host !== null && host.startInvestigating
            onCloseRequested: if (host) host.closeRequested()
            onDrillRequested: (folder) => { if (host) host.drillRequested(folder) }
        }
    }
}

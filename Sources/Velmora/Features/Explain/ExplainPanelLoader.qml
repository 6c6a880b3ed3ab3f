// The loader of a path's explanation panel in a popover. It holds what the
// panel shows and hands the panel's requests back; the panel reaches it as
// its parent.
import QtQuick
import Velmora.State

Loader {
    property string path: ""
    property var allocSize: undefined  // untyped: a number of bytes, or undefined when unknown
    property VelmoraAppState appState
    property bool startExpanded: false
    property bool startInvestigating: false
    signal closeRequested()
    signal drillRequested(string folder)
}

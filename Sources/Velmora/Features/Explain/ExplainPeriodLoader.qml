// The loader of a period's explanation panel in a popover. It holds what the
// panel shows; the panel reaches it as its parent.
import QtQuick
import Velmora.State

Loader {
    property string title: ""
    property var subject: undefined  // untyped: a GrowthExplainSubject value, or undefined
    property VelmoraAppState appState
}

// The loader of a Docker part's panel in a popover. It holds the part's path,
// label and clean command and hands the panel's close back; the panel
// reaches it as its parent.
import QtQuick

Loader {
    property string path
    property string kindLabel
    // The clean command of its developer-cache row.
    property var command: ({})  // untyped: a JavaScript object
    signal closeRequested()
}

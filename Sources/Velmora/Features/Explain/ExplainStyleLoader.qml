// The loader of the Explain button's drawn style. It holds what the style
// shows and hands its click back; the style reaches it as its parent.
import QtQuick

Loader {
    // label, compact, icon
    property string style: "icon"
    property string accessibleName
    property string help
    // The explanation is open: the help gives way, so that it never lies over the popover.
    property bool presented: false
    signal clicked()
}

// The loader of the Explain button's drawn style. It holds what the style
// shows and hands its click back; the style reaches it as its parent.
import QtQuick

Loader {
    // label, compact, icon
    property string style: "icon"
    property string accessibleName
    property string help
    signal clicked()
}

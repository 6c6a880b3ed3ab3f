// The darkened window behind a folder dialog, as behind the window's own
// modal popups (ModalPopup). Qt's own dialog darkens the window with the
// palette's shadow colour, which in this dark palette is the page colour,
// so the window behind looked as before while the dialog asked.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: backdrop
    // Whether the dialog shows.
    property bool shown: false
    parent: Overlay.overlay
    anchors.fill: parent
    visible: shown
    color: Qt.rgba(0, 0, 0, 0.5)
}

// The base of the window's modal popups (alerts, confirmations): modal, and
// registered in ModalPopups while open, so the window counts as showing a sheet.
// The window behind darkens, as it does behind the root's sheets. It takes
// the keyboard while open: Tab cycles through its own controls and no key
// reaches the page beneath.
import QtQuick
import QtQuick.Controls
import Velmora.Design

Popup {
    id: popup
    modal: true
    focus: true
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    onOpened: ModalPopups.opened(popup)
    onClosed: ModalPopups.closed(popup)
    Component.onDestruction: ModalPopups.closed(popup)
}

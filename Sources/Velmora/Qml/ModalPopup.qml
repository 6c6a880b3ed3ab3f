// The base of the window's modal popups (alerts, confirmations): modal, and
// registered in ModalPopups while open, so the window counts as showing a sheet.
import QtQuick
import QtQuick.Controls
import Velmora

Popup {
    id: popup
    modal: true
    onOpened: ModalPopups.opened(popup)
    onClosed: ModalPopups.closed(popup)
    Component.onDestruction: ModalPopups.closed(popup)
}

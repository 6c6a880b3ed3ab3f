// The update banner at its least: a build without an update feed never has
// an update to show, so it draws nothing; the sidebar and the tray panel
// place it for an available, downloading or ready update.
import QtQuick
import Velmora

Item {
    id: banner
    // The phase by name, whether it is the short form, and the install call's owner.
    property string phase: "idle"
    property bool isShort: true
    signal install()
    implicitHeight: 0
    visible: false
}

// The sheet for choosing a connected drive to scan, so far its title and line.
import QtQuick
import Velmora

SheetPanel {
    property var appState: null
    property var sheet: ({})
    implicitWidth: 520
    title: qsTr("Scan a drive")
    line: qsTr("Pick a connected disk to scan.")
}

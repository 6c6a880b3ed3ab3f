// What the Trash holds: the section's page, so far its header alone.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    // The shared Trash model.
    property var trash: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Trash")
    }
}

// The code projects and their build folders: the section's page, so far its header alone.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    // The shared page model; the page fills it as it grows.
    property var model: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Projects")
    }
}

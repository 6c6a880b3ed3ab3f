// The caches of developer tools: the section's page, so far its header and
// the Docker card.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Dev Caches")
    }
    DockerPanel {
        objectName: "dockerPanel"
        width: parent.width
        appState: page.appState
    }
}

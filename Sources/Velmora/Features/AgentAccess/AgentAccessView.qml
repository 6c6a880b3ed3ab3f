// The AI clients and agents that read the index: the section's page, so far its header alone.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("AI and Agents")
    }
}

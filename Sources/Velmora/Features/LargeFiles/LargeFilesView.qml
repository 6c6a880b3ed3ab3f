// The largest files of the loaded scan: the section's page, so far its header alone.
import QtQuick
import Velmora

SectionPage {
    id: page
    property var appState: null
    maxWidth: 1080

    ViewHeader {
        objectName: "pageHeader"
        width: parent.width
        title: qsTr("Large files")
    }
}
